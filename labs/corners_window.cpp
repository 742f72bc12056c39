/*
 * Computes a CornersOperation from a setup and a picture and paints its panes. An edit goes
 * through changed() into setup_ and on to recompute(), which works at once or, for a large
 * picture, through recompute_away(); both finish in shown(). start_run() instead draws the panes
 * pixel by pixel, and after_run() catches up with edits made meanwhile. So operation_ is what the
 * panes show and can lag behind setup_.
 */
#include "corners_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "captions.h"
#include "pane_images.h"
#include "picture_box.h"
#include "recorder.h"

using namespace kernels;
using pane_images::to_image;
using pane_images::to_picture;

namespace {

// The mappings' names as the lab's list shows them.
const char* mapping_text(const char* name) {
    // A string_view compares the characters, not the pointers. The macro only marks a text for
    // translation; build() translates it. A name other than these three gets the stretched text.
    const std::string_view n = name;
    if (n == "absolute") return QT_TRANSLATE_NOOP("CornersWindow", "Absolute value");
    if (n == "clamp") return QT_TRANSLATE_NOOP("CornersWindow", "Below 0 as 0");
    if (n == "offset") return QT_TRANSLATE_NOOP("CornersWindow", "Offset by 128");
    return QT_TRANSLATE_NOOP("CornersWindow", "Stretched to 0 … 255");
}

// The corners ringed over their pane, under the aids' marks: a corner is one pixel in the pane,
// too small to find on a photograph unzoomed.
constexpr int CornersLayer = 2;

}  // namespace

// source_ is set before build(), whose set_setup() already asks for a result. The panes take the
// picture's size only once they exist, so the source is painted and the rest recomputed after
// that.
CornersWindow::CornersWindow(QWidget* parent) : LabWindow(parent) {
    setWindowTitle(tr("Corners"));
    source_image_ = QImage(QStringLiteral(":/picture.bmp"));
    source_ = std::make_shared<const Picture>(to_picture(source_image_));
    build();
    use_picture_size(source_image_.size());
    panes_[Role::Source]->PaintPicture(to_image(*source_, 0xFFFFFFFF));
    recompute();
}

void CornersWindow::ring_corners(bool shown) {
    PictureBox& pane = *panes_[Role::Corners];
    if (!shown || !operation_) return pane.setOverlay(CornersLayer, {});
    std::vector<QPointF> at;
    // The half moves a ring to its pixel's centre: corner (10, 4) is ringed round (10.5, 4.5).
    for (const HarrisCorner& c : operation_->corners()) at.emplace_back(c.x + 0.5, c.y + 0.5);
    // The centres are captured by value, so the overlay does not depend on operation_ staying the
    // same.
    pane.setOverlay(CornersLayer, [at](QPainter& p) {
        p.setPen(QPen(QColor(255, 40, 40), 1.5));
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing);
        // Three picture pixels round, or the pixel's own width and more zoomed in.
        const double radius = std::max(3.0, 4.0 / std::max(1.0, p.worldTransform().m11()));
        // The radius is in picture pixels, 4 up to scale 1 and 3 from scale 4/3 on; the cosmetic
        // pen keeps its width on the screen at every scale.
        QPen pen = p.pen();
        pen.setCosmetic(true);
        p.setPen(pen);
        for (const QPointF& c : at) p.drawEllipse(c, radius, radius);
    });
}

CornersWindow::~CornersWindow() = default;

const char* CornersWindow::title() const {
    return QT_TRANSLATE_NOOP("operations", "Corners");
}

void CornersWindow::build() {
    add_panes(CornersOperation::all_roles());
    auto* controls = new QWidget(this);
    controls_ = controls;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    // The keys must name fields of the setup's table, as the pointers are used unchecked below.
    const auto* window = setup_fields::corners_field("corners.window");
    const auto* k = setup_fields::corners_field("corners.k");
    const auto* threshold = setup_fields::corners_field("corners.threshold");
    const auto* mapping = setup_fields::corners_field("corners.mapping");
    window_ = new QComboBox(controls);
    // A choice is a side written as text: "5" would be listed as 5 × 5, the one argument filling
    // both markers in the language's digits.
    for (const char* side : window->choices)
        window_->addItem(QStringLiteral("%1 × %1").arg(QLocale().toString(std::atoi(side))));
    k_ = setup_controls::number_box(*k, controls);
    k_->setPrefix(QStringLiteral("K = "));
    // The box counts hundredths: 5 reads as K = 5 / 100.
    k_->setSuffix(QStringLiteral(" / ") + QLocale().toString(100));
    threshold_ = setup_controls::number_box(*threshold, controls);
    threshold_->setSuffix(QStringLiteral(" %"));
    mapping_ = new QComboBox(controls);
    for (const char* name : mapping->choices)
        mapping_->addItem(QCoreApplication::translate("CornersWindow", mapping_text(name)));
    // A number half typed would otherwise start a computation at every key.
    for (QSpinBox* box : {k_, threshold_}) box->setKeyboardTracking(false);
    // Ties each field to its control. set_setup() shows the setup through this table, changed()
    // reads it back and on_edit() listens by it, so a new control needs an entry here.
    setup_controls_ = {{window, {.choice = window_}},
                       {k, {.number = k_}},
                       {threshold, {.number = threshold_}},
                       {mapping, {.choice = mapping_}}};
    form->addRow(tr("&Window"), window_);
    form->addRow(tr("&k"), k_);
    form->addRow(tr("&Threshold"), threshold_);
    form->addRow(tr("&Products"), mapping_);
    column->addLayout(form);
    column->addWidget(fit_box());
    column->addStretch();
    add_run_and_back(column, controls);
    // Four columns by two rows; place() solves the same sums for the side, so the two must change
    // together.
    setMinimumSize(Gap + 4 * (SmallestPaneSide + Gap),
                   2 * (CaptionHeight + SmallestPaneSide + Gap) + Gap);
    resize(Gap + 4 * (PaneSide + Gap), 2 * (CaptionHeight + PaneSide + Gap) + Gap);
    place();

    // set_setup() calls changed() itself, which asks for the first result before on_edit() is set
    // up.
    set_setup({});
    setup_controls::on_edit(setup_controls_, this, [this] { changed(); });
}

void CornersWindow::set_setup(const CornersSetup& s) {
    setup_ = s;
    // While the controls are being filled, their signals must not read a half-changed set back
    // into setup_; changed() is called once afterwards instead.
    quiet_ = true;
    setup_controls::show(setup_controls_, s);
    quiet_ = false;
    changed();
}

void CornersWindow::changed() {
    if (quiet_) return;
    // The controls are views of the setup: an edit of one is taken into it.
    setup_ = setup_controls::read(setup_controls_, setup_);
    // setup_ has taken the edit even where this returns. A faulty setup leaves the last result on
    // the panes, and an edit during a run waits for after_run().
    if (!harris_fault(setup_.harris).empty() || running() || !source_) return;
    recompute();
}

void CornersWindow::recompute() {
    if (!harris_fault(setup_.harris).empty() || !source_) return;
    if (large()) return recompute_away();
    operation_ = std::make_shared<const CornersOperation>(setup_, source_);
    for (const Role role : CornersOperation::all_roles()) {
        // The source's pane does not depend on the setup; the constructor and take_source() paint
        // it.
        if (role == Role::Source) continue;
        panes_[role]->PaintPicture(to_image(*operation_->pane(role), 0xFFFFFFFF));
    }
    shown();
}

bool CornersWindow::large() const {
    // Widened before multiplying, so the product cannot overflow an int. 800 × 625 is exactly
    // 500,000 and already counts as large.
    return std::size_t(source_->width) * std::size_t(source_->height) >= InBackgroundFrom;
}

// A large picture's panes away from the event loop, as the pipeline computes its stages: the last
// result stays on the screen until the new one is ready, and an edit meanwhile is computed after
// it.
void CornersWindow::recompute_away() {
    if (merged_into_computation()) return;
    // The work reads its own copy of the setup and a share of the source, so an edit or a new
    // picture meanwhile does not disturb it. Members and panes are changed only in the function it
    // returns.
    compute_away(
        tr("Corners (computing…)"),
        [this, setup = setup_, source = source_]() -> Shows {
            auto operation = std::make_shared<const CornersOperation>(setup, source);
            auto images = std::make_shared<std::map<Role, QImage>>();
            for (const Role role : CornersOperation::all_roles())
                if (role != Role::Source) {
                    // The operation is const and keeps its pane, so a copy is made to be moved
                    // into the image.
                    BytePane pane = *operation->pane(role);
                    (*images)[role] = pane_images::to_pane_image(std::move(pane), 0xFFFFFFFF);
                }
            return [this, operation, images, source] {
                // take_source() makes a new Picture each time, so comparing pointers is enough;
                // the share held here keeps the old address from being reused.
                if (source != source_) return;  // of a picture since replaced
                // Replaced together with the images, so that captions and explain() speak of what
                // is on the screen.
                operation_ = operation;
                use_picture_size(QSize(source->width, source->height));
                for (const auto& [role, image] : *images) panes_[role]->ShowPicture(image);
                shown();
            };
        },
        [this] { recompute(); });
}

void CornersWindow::shown() {
    show_captions();
    ring_corners(true);
    progress_ = {};
    progress_.pass = int(CornersOperation::all_roles().size()) - 2;  // the last pass, the corners'
    progress_.complete = true;
    emit redrawn();
}

void CornersWindow::show_captions() {
    // operation_ must be set before this is called.
    for (const Role role : CornersOperation::all_roles())
        captions_[role]->setText(captions::text(operation_->caption(role)));
}

void CornersWindow::place() {
    // The largest side that fits both the width and the height, but not below the smallest.
    const int side =
        std::max(int(SmallestPaneSide),
                 std::min((width() - Gap) / 4 - Gap, (height() - Gap) / 2 - CaptionHeight - Gap));
    set_pane_side(side);
    const std::vector<Role>& all = CornersOperation::all_roles();
    // Row by row, four to a row: index 5 lands in the second column of the second row.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int left = Gap + int(i % 4) * (side + Gap);
        const int top = Gap / 2 + int(i / 4) * (CaptionHeight + side + Gap);
        panes_[all[i]]->setGeometry(left, top + CaptionHeight, side, side);
        captions_[all[i]]->setGeometry(left - Gap / 2, top, side + Gap, CaptionHeight);
    }
    // The controls in the two places after the corners.
    controls_->setGeometry(Gap + 2 * (side + Gap), Gap / 2 + CaptionHeight + side + Gap,
                           2 * side + Gap, CaptionHeight + side);
}

std::vector<Role> CornersWindow::roles() const {
    return CornersOperation::all_roles();
}

PictureBox* CornersWindow::pane(Role role) const {
    const auto found = panes_.find(role);
    return found == panes_.end() ? nullptr : found->second;
}

QString CornersWindow::caption(Role role) const {
    const auto found = captions_.find(role);
    return found == captions_.end() ? QString() : found->second->text();
}

void CornersWindow::start_run() {
    if (!harris_fault(setup_.harris).empty() || !source_) return;
    // An edit during the run changes setup_ but not this operation, so the passes agree with each
    // other.
    operation_ = std::make_shared<const CornersOperation>(setup_, source_);
    show_captions();
    const std::vector<Role>& all = CornersOperation::all_roles();
    for (const Role role : all)
        if (role != Role::Source) panes_[role]->Cls();
    // Rings left on would give the corners away before their pass draws them.
    ring_corners(false);
    begin_run();
    const int w = source_->width, h = source_->height;
    for (const Role role : all) {
        // After a stop the remaining roles are skipped rather than returned from, so that
        // end_run() is still reached.
        if (role == Role::Source || stopping()) continue;
        PictureBox& target = *panes_[role];
        progress_.pass += 1;
        progress_.target = &target;
        progress_.first_row = 0;
        // No row is drawn yet, so computed() denies even row 0 of this pass.
        progress_.row = -1;
        progress_.last_row = float(h - 1);
        play_rows(h, [&](int row) {
            for (int x = 0; x < w; ++x)
                target.PSet(float(x), float(row), operation_->pixel(role, x, row));
        });
    }
    // A stopped run may lack corners in the pane, so it stays unringed.
    ring_corners(!stopping());
    end_run();
}

void CornersWindow::after_run() {
    if (!(setup_ == operation_->corners_setup())) recompute();  // edited while the run went on
}

void CornersWindow::take_source(const QImage& picture) {
    source_image_ = picture;
    // The new pointer also makes a result still under way for the last picture drop itself.
    source_ = std::make_shared<const Picture>(to_picture(picture));
    use_picture_size(picture.size());
    panes_[Role::Source]->PaintPicture(to_image(*source_, 0xFFFFFFFF));
    recompute();
}

bool CornersWindow::computed(Role role, int y) const {
    if (progress_.complete) return true;
    const std::vector<Role>& all = CornersOperation::all_roles();
    // The source is drawn before any pass: Ixx's is the first.
    const int pass = int(std::find(all.begin(), all.end(), role) - all.begin()) - 1;
    // Earlier passes are whole and later ones not begun; within the current one, progress_.row = 9
    // means y = 9 is computed and y = 10 is not.
    if (pass < progress_.pass) return true;
    if (pass > progress_.pass) return false;
    return y <= progress_.row;
}

bool CornersWindow::explain(Role role, int x, int y, Recorder& recorder) {
    if (!operation_ || role == Role::Source || !pane(role)) return false;
    recorder.result = operation_->step(role, x, y, recorder);
    // NoPixel means there is nothing drawn here, and then it does not count as computed either.
    recorder.drawn = recorder.result != NoPixel;
    recorder.computed = recorder.drawn && computed(role, y);
    return true;
}
