#include "lab_desk.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "dialogs.h"
#include "edge_pipeline.h"
#include "kernel_lab.h"
#include "language.h"
#include "operation_window.h"
#include "picture_service.h"
#include "setup_file.h"

namespace {

QString setup_filter() {
    return QCoreApplication::translate("LabDesk", "edgelab setup (*.json)") + QStringLiteral(";;") +
           QCoreApplication::translate("LabDesk", "All files (*)");
}

QString dropped_setup(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0
               ? path
               : QString();
}

}  // namespace

LabDesk::LabDesk(PictureService& pictures, std::function<void(PaneWindow&)> attach,
                 std::function<void()> nowhere)
    : pictures_(pictures),
      dialogs_(pictures.dialogs()),
      attach_(std::move(attach)),
      nowhere_(std::move(nowhere)) {}

LabDesk::~LabDesk() {
    delete lab_;
    delete pipeline_;
}

EdgePipeline* LabDesk::pipeline() const {
    return pipeline_;
}

void LabDesk::come_back_to(PaneWindow& window, QWidget* from) {
    QPointer<QWidget> back_to = from;
    const auto back = [this, back_to] {
        if (back_to)
            back_to->show();
        else
            nowhere_();
    };
    if (auto* lab = qobject_cast<KernelLab*>(&window))
        connect(lab, &KernelLab::left, this, back);
    else if (auto* pipeline = qobject_cast<EdgePipeline*>(&window))
        connect(pipeline, &EdgePipeline::left, this, back);
    if (from) from->hide();
}

EdgePipeline* LabDesk::open_pipeline(QWidget* from) {
    if (pipeline_) return pipeline_;
    auto* pipeline = new EdgePipeline;
    pipeline_ = pipeline;
    language::orient(*pipeline);
    attach_(*pipeline);
    come_back_to(*pipeline, from);
    pipeline->Show();
    return pipeline;
}

KernelLab* LabDesk::lab() const {
    return lab_;
}

KernelLab* LabDesk::open(QWidget* from, const QString& preset) {
    if (lab_) return lab_;
    auto* lab = new KernelLab;
    lab_ = lab;
    lab->use_preset(preset);
    language::orient(*lab);
    attach_(*lab);
    lab->installEventFilter(this);  // after the picture aids: setup files are taken first
    connect(lab, &KernelLab::open_setup_asked, this, [this, lab] { open_setup_dialog(*lab); });
    connect(lab, &KernelLab::save_setup_asked, this, [this, lab] { save_setup_dialog(*lab); });
    // From the lab, the edge pipeline too.
    auto* open_pipeline_action = new QAction(tr("Edge pipeline"), lab);
    open_pipeline_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    open_pipeline_action->setShortcutContext(Qt::WindowShortcut);
    connect(open_pipeline_action, &QAction::triggered, this, [this, lab] {
        if (!lab->running()) open_pipeline(lab);
    });
    lab->addAction(open_pipeline_action);
    come_back_to(*lab, from);
    lab->Show();
    return lab;
}

bool LabDesk::open_setup(KernelLab& lab, const QString& path) {
    const setup_file::Opened opened = setup_file::open(path);
    if (!opened.setup) {
        dialogs_.error(&lab, opened.error);
        return false;
    }
    if (!opened.picture.isEmpty()) {
        const QString error = pictures_.start_with(opened.picture);
        if (!error.isEmpty()) {
            dialogs_.error(&lab, error);
            return false;
        }
    }
    lab.set_setup(*opened.setup);
    return true;
}

void LabDesk::open_setup_dialog(KernelLab& lab) {
    const QString path = dialogs_.open_file(&lab, tr("Open a setup"), setup_filter());
    if (!path.isEmpty()) open_setup(lab, path);
}

void LabDesk::save_setup_dialog(KernelLab& lab) {
    QString path = dialogs_.save_file(&lab, tr("Save the setup"), QStringLiteral("setup.json"),
                                      setup_filter());
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
    QString error;
    if (!setup_file::save(lab.setup(), path, &error, pictures_.current().source()))
        dialogs_.error(&lab, error);
    else
        dialogs_.tell(&lab, tr("Saved the setup to %1").arg(path));
}

void LabDesk::offer_on(PaneWindow& window) {
    auto* designed = qobject_cast<OperationWindow*>(&window);
    if (!designed) return;
    auto* open_lab = new QAction(tr("Kernel lab"), &window);
    open_lab->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    open_lab->setShortcutContext(Qt::WindowShortcut);
    connect(open_lab, &QAction::triggered, this, [this, designed] {
        // Not in the middle of a run, which goes on only while its window is shown.
        if (designed->running()) return;
        open(designed, QStringLiteral("design-") + QLatin1String(designed->key()));
    });
    window.addAction(open_lab);
    auto* open_pipeline_action = new QAction(tr("Edge pipeline"), &window);
    open_pipeline_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    open_pipeline_action->setShortcutContext(Qt::WindowShortcut);
    connect(open_pipeline_action, &QAction::triggered, this, [this, designed] {
        if (!designed->running()) open_pipeline(designed);
    });
    window.addAction(open_pipeline_action);
}

void LabDesk::offer_on_menu(QWidget& menu) {
    // In the menu's free strip below its buttons, set apart by a line, so that the designed
    // options and buttons stand as they are.
    auto* line = new QFrame(&menu);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(24, 418, menu.width() - 48, 2);
    auto* button = new QPushButton(tr("Kernel lab…"), &menu);
    button->setObjectName(QStringLiteral("kernel_lab"));
    auto* pipeline = new QPushButton(tr("Edge pipeline…"), &menu);
    pipeline->setObjectName(QStringLiteral("edge_pipeline"));
    for (QPushButton* b : {button, pipeline}) b->setFont(language::panel_font());
    button->setGeometry(menu.width() / 2 - 190, 434, 180, 32);
    pipeline->setGeometry(menu.width() / 2 + 10, 434, 180, 32);
    line->show();
    button->show();
    pipeline->show();
    connect(button, &QPushButton::clicked, this,
            [this, menu = &menu] { open(menu, QStringLiteral("sobel")); });
    connect(pipeline, &QPushButton::clicked, this, [this, menu = &menu] { open_pipeline(menu); });
}

bool LabDesk::eventFilter(QObject* watched, QEvent* event) {
    auto* lab = qobject_cast<KernelLab*>(watched);
    if (!lab) return false;
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (dropped_setup(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = dropped_setup(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        // After the drop, so that a message box does not hold up the drag source.
        QTimer::singleShot(0, this, [this, lab = QPointer<KernelLab>(lab), path] {
            if (lab) open_setup(*lab, path);
        });
        return true;
    }
    return false;
}
