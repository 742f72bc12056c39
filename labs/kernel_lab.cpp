#include "kernel_lab.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "bidi.h"
#include "captions.h"
#include "kernel_editor.h"
#include "pane_images.h"
#include "picture_box.h"
#include "presets.h"
#include "recorder.h"
#include "runtime.h"
#include "wheel_guard.h"

using namespace kernels;
using pictures::to_image;
using pictures::to_picture;

namespace {

// A formula keeps its signs in place in a right-to-left window too.
QString formula(const char* text) {
    return left_to_right(QString::fromUtf8(text));
}

template <class Choice>
QComboBox* choices(QWidget* parent, std::initializer_list<std::pair<Choice, QString>> items) {
    auto* box = new QComboBox(parent);
    for (const auto& [choice, text] : items) box->addItem(text, int(choice));
    return box;
}

template <class Choice>
Choice chosen(const QComboBox* box) {
    return Choice(box->currentData().toInt());
}

template <class Choice>
void choose(QComboBox* box, Choice choice) {
    box->setCurrentIndex(box->findData(int(choice)));
}

}  // namespace

KernelLab::KernelLab(QWidget* parent) : LabWindow(parent) {
    setWindowTitle(tr("Kernel lab"));
    source_image_ = QImage(QStringLiteral(":/picture.bmp")).convertToFormat(QImage::Format_RGB32);
    shared_source_ = std::make_shared<const Picture>(to_picture(source_image_));
    build();
    use_preset(QStringLiteral("sobel"));
    notice_->clear();  // the lab's own start, nothing the learner changed
}

KernelLab::~KernelLab() = default;

const char* KernelLab::title() const {
    return QT_TRANSLATE_NOOP("operations", "Kernel lab");
}

void KernelLab::build() {
    // The panes, each with its caption above it, as in the designed windows.
    add_panes({Role::Source, Role::Result, Role::Gx, Role::Gy, Role::G, Role::Threshold,
               Role::Direction, Role::ZeroCrossings, Role::Response, Role::ResponseGx,
               Role::ResponseGy});
    for (auto& [role, label] : captions_) label->setText(captions::of_lab(role));
    // Zoomed in, a direction is written as its angle, not as the channels of its hue.
    panes_[Role::Direction]->setValueText([this](QPoint pixel, QRgb) {
        const std::optional<int> degrees =
            lab_ ? lab_->direction_degrees(pixel.x(), pixel.y()) : std::nullopt;
        return degrees ? QLocale().toString(*degrees) + QChar(0x00B0) : QString();
    });

    // The editor, beside the panes.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* editor = new QWidget;
    auto* column = new QVBoxLayout(editor);
    preset_ = new QComboBox(editor);
    preset_->setPlaceholderText(tr("your own"));
    for (const Preset& preset : presets()) {
        preset_->addItem(QString::fromLatin1(preset.name), QString::fromLatin1(preset.name));
        preset_->setItemData(preset_->count() - 1,
                             QCoreApplication::translate("kernels", preset.description),
                             Qt::ToolTipRole);
    }
    auto* preset_row = new QHBoxLayout;
    auto* preset_label = new QLabel(tr("&Preset"), editor);
    preset_label->setBuddy(preset_);
    preset_row->addWidget(preset_label);
    preset_row->addWidget(preset_, 1);
    column->addLayout(preset_row);
    pair_ = new QCheckBox(tr("A &pair: Gx and Gy"), editor);
    column->addWidget(pair_);
    gx_editor_ = new KernelEditor(QStringLiteral("Gx"), editor);
    gy_editor_ = new KernelEditor(QStringLiteral("Gy"), editor);
    column->addWidget(gx_editor_);
    column->addWidget(gy_editor_);

    auto* form = new QFormLayout;
    rank_ = new QComboBox(editor);
    rank_->addItem(tr("weighted sum"), -1);
    rank_->addItem(tr("median"), int(Rank::Median));
    rank_->addItem(tr("minimum"), int(Rank::Min));
    rank_->addItem(tr("maximum"), int(Rank::Max));
    rank_->addItem(tr("range: maximum − minimum"), int(Rank::Range));
    rank_->setToolTip(tr("A rank filter sorts the values under the cells whose weight is not 0"));
    form->addRow(tr("&Operation"), rank_);
    divisor_ = new QSpinBox(editor);
    divisor_->setRange(1, MaxDivisor);
    form->addRow(tr("&Divisor"), divisor_);
    rounding_ = choices<Rounding>(editor, {{Rounding::TowardZero, tr("toward zero")},
                                           {Rounding::Nearest, tr("to the nearest")}});
    form->addRow(tr("&Rounding"), rounding_);
    mapping_ = choices<Mapping>(editor, {{Mapping::Absolute, tr("absolute value")},
                                         {Mapping::Clamp, tr("below 0 taken as 0")},
                                         {Mapping::Offset, tr("add 128")},
                                         {Mapping::Stretch, tr("stretch to 0 … 255")}});
    form->addRow(tr("&Mapping"), mapping_);
    magnitude_ = choices<Magnitude>(editor, {{Magnitude::Sum, formula("|Gx| + |Gy|")},
                                             {Magnitude::Euclid, formula("√(Gx² + Gy²)")},
                                             {Magnitude::Max, formula("max(|Gx|, |Gy|)")}});
    form->addRow(tr("Ma&gnitude"), magnitude_);
    g_from_ = choices<GFrom>(
        editor, {{GFrom::Panes, tr("the Gx and Gy panes")}, {GFrom::Sums, tr("the sums")}});
    form->addRow(tr("G &from"), g_from_);
    direction_ = new QCheckBox(tr("a direction pane"), editor);
    form->addRow(QString(), direction_);
    border_ = choices<Border>(editor, {{Border::White, tr("white outside")},
                                       {Border::Black, tr("black outside")},
                                       {Border::Replicate, tr("the edge pixel repeated")},
                                       {Border::Reflect, tr("reflected")},
                                       {Border::Wrap, tr("wrapped")},
                                       {Border::Undrawn, tr("undrawn")}});
    form->addRow(tr("&Border"), border_);
    noise_ = choices<NoiseKind>(editor, {{NoiseKind::None, tr("none")},
                                         {NoiseKind::Gaussian, tr("Gaussian, σ")},
                                         {NoiseKind::Salt, tr("salt and pepper, %")}});
    noise_amount_ = new QSpinBox(editor);
    noise_amount_->setRange(0, 50);
    noise_amount_->setAccessibleName(tr("Noise amount"));
    seed_ = new QSpinBox(editor);
    seed_->setRange(0, MaxSeed);
    auto* noise_row = new QHBoxLayout;
    noise_row->addWidget(noise_, 1);
    noise_row->addWidget(noise_amount_);
    const auto buddy_row = [form, editor](const QString& text, QWidget* buddy, QLayout* row) {
        auto* label = new QLabel(text, editor);
        label->setBuddy(buddy);
        form->addRow(label, row);
    };
    buddy_row(tr("&Noise"), noise_, noise_row);
    form->addRow(tr("S&eed"), seed_);
    threshold_on_ = new QCheckBox(editor);
    threshold_ = new QSpinBox(editor);
    threshold_->setRange(0, 255);
    threshold_->setValue(128);
    threshold_on_->setAccessibleName(tr("A threshold pane"));
    threshold_->setAccessibleName(tr("Threshold value"));
    otsu_ = new QCheckBox(tr("Otsu"), editor);
    otsu_->setToolTip(
        tr("T chosen from the result's histogram: the T that best splits its values "
           "into two classes"));
    auto* threshold_row = new QHBoxLayout;
    threshold_row->addWidget(threshold_on_);
    threshold_row->addWidget(threshold_, 1);
    threshold_row->addWidget(otsu_);
    buddy_row(tr("&Threshold"), threshold_on_, threshold_row);
    zero_crossings_on_ = new QCheckBox(editor);
    zero_crossings_on_->setAccessibleName(tr("A zero crossings pane"));
    zero_crossings_ = new QSpinBox(editor);
    zero_crossings_->setRange(0, MaxZeroCrossingStep);
    zero_crossings_->setAccessibleName(tr("The least step across zero"));
    zero_crossings_->setToolTip(tr("How far the sum must step down past 0 to a neighbour"));
    auto* zero_row = new QHBoxLayout;
    zero_row->addWidget(zero_crossings_on_);
    zero_row->addWidget(zero_crossings_, 1);
    buddy_row(tr("&Zero crossings"), zero_crossings_on_, zero_row);
    response_ = new QCheckBox(tr("frequency response"), editor);
    form->addRow(QString(), response_);
    column->addLayout(form);

    auto* files = new QHBoxLayout;
    auto* open = new QPushButton(tr("Open setup…"), editor);
    auto* save = new QPushButton(tr("Save setup…"), editor);
    files->addWidget(open);
    files->addWidget(save);
    column->addLayout(files);
    // What a preset set besides its kernels.
    notice_ = new QLabel(editor);
    notice_->setWordWrap(true);
    notice_->setObjectName(QStringLiteral("notice"));
    column->addWidget(notice_);
    column->addWidget(fit_box());
    column->addStretch();
    scroll->setWidget(editor);
    wheel_guard::guard(*scroll);
    connect(open, &QPushButton::clicked, this, &KernelLab::open_setup_asked);
    connect(save, &QPushButton::clicked, this, &KernelLab::save_setup_asked);

    auto* run_button = new QPushButton(tr("Run"), this);
    auto* back_button = new QPushButton(tr("Back"), this);
    use_buttons(run_button, back_button);

    scroll_ = scroll;
    run_button_ = run_button;
    back_button_ = back_button;
    // At first as the designed windows' panes; the panes grow with the window.
    const int panes_width = 3 * SmallestPaneSide + 4 * Gap;
    const int panes_height = 2 * (CaptionHeight + SmallestPaneSide + Gap) + Gap;
    setMinimumSize(panes_width + EditorWidth + 8, panes_height + 64);
    resize(3 * PaneSide + 4 * Gap + EditorWidth + 8,
           2 * (CaptionHeight + PaneSide + Gap) + Gap + 64);
    place();

    connect(preset_, &QComboBox::activated, this,
            [this] { use_preset(preset_->currentData().toString()); });
    connect(pair_, &QCheckBox::toggled, this, &KernelLab::changed);
    connect(gx_editor_, &KernelEditor::changed, this, &KernelLab::changed);
    connect(gy_editor_, &KernelEditor::changed, this, &KernelLab::changed);
    for (QSpinBox* box : {divisor_, noise_amount_, seed_, threshold_, zero_crossings_})
        connect(box, &QSpinBox::valueChanged, this, &KernelLab::changed);
    for (QComboBox* box : {rank_, rounding_, mapping_, magnitude_, g_from_, border_, noise_})
        connect(box, &QComboBox::currentIndexChanged, this, &KernelLab::changed);
    for (QCheckBox* box : {direction_, threshold_on_, otsu_, zero_crossings_on_, response_})
        connect(box, &QCheckBox::toggled, this, &KernelLab::changed);
    // Noise chosen with no amount would change nothing: it starts at an amount that shows.
    connect(noise_, &QComboBox::activated, this, [this] {
        if (noise_amount_->value() != 0) return;
        const auto kind = chosen<NoiseKind>(noise_);
        if (kind != NoiseKind::None) noise_amount_->setValue(kind == NoiseKind::Gaussian ? 10 : 5);
    });
}

Setup KernelLab::setup() const {
    return setup_;
}

// What the controls show now, read when one of them is edited: they are views of the setup.
Setup KernelLab::from_controls() const {
    Setup s;
    s.x = gx_editor_->kernel();
    if (rank_->currentData().toInt() >= 0) s.rank = Rank(rank_->currentData().toInt());
    // A rank filter ranks one kernel's cells; zero crossings are of one kernel's sums.
    if (pair_->isChecked() && !s.rank) s.y = gy_editor_->kernel();
    s.divisor = divisor_->value();
    s.rounding = chosen<Rounding>(rounding_);
    s.mapping = chosen<Mapping>(mapping_);
    s.magnitude = chosen<Magnitude>(magnitude_);
    s.g_from = chosen<GFrom>(g_from_);
    s.direction = direction_->isChecked();
    s.border = chosen<Border>(border_);
    s.start = start_;
    s.noise = {chosen<NoiseKind>(noise_), noise_amount_->value(), unsigned(seed_->value())};
    if (threshold_on_->isChecked()) s.threshold = threshold_->value();
    s.otsu = s.threshold && otsu_->isChecked();
    if (zero_crossings_on_->isChecked() && !s.pair() && !s.rank)
        s.zero_crossings = zero_crossings_->value();
    s.response = response_->isChecked() && !s.rank;
    return s;
}

void KernelLab::set_setup(const Setup& s) {
    setup_ = s;
    quiet_ = true;
    gx_editor_->set_kernel(s.x);
    rank_->setCurrentIndex(rank_->findData(s.rank ? int(*s.rank) : -1));
    pair_->setChecked(s.pair());
    if (s.y) gy_editor_->set_kernel(*s.y);
    divisor_->setValue(s.divisor);
    choose(rounding_, s.rounding);
    choose(mapping_, s.mapping);
    choose(magnitude_, s.magnitude);
    choose(g_from_, s.g_from);
    direction_->setChecked(s.direction);
    choose(border_, s.border);
    start_ = s.start;
    choose(noise_, s.noise.kind);
    noise_amount_->setValue(s.noise.amount);
    seed_->setValue(int(s.noise.seed));
    threshold_on_->setChecked(s.threshold.has_value());
    if (s.threshold) threshold_->setValue(*s.threshold);
    otsu_->setChecked(s.otsu);
    zero_crossings_on_->setChecked(s.zero_crossings.has_value());
    if (s.zero_crossings) zero_crossings_->setValue(*s.zero_crossings);
    response_->setChecked(s.response);
    quiet_ = false;
    changed();
}

bool KernelLab::use_preset(const QString& name) {
    const Preset* preset = preset_named(name.toStdString());
    if (!preset) return false;
    const Setup before = setup();
    // Noise, a threshold, zero crossings and the response belong to the lesson, not to the
    // kernel: a preset keeps them, unless it sets them itself or its kernels cannot take them.
    Setup after = preset->setup;
    const Setup plain;
    const auto keep = [&after](auto Setup::*field, const Setup& from) {
        const auto own = after.*field;
        after.*field = from.*field;
        if (!setup_fault(after).empty()) after.*field = own;
    };
    if (after.noise == plain.noise) keep(&Setup::noise, before);
    if (after.threshold == plain.threshold && after.otsu == plain.otsu) {
        keep(&Setup::threshold, before);
        keep(&Setup::otsu, before);
    }
    if (after.zero_crossings == plain.zero_crossings) keep(&Setup::zero_crossings, before);
    if (after.response == plain.response) keep(&Setup::response, before);
    // Say everything besides the kernels that it changed, so that nothing goes by unseen.
    QStringList changes;
    const auto note = [&changes](const QString& what, const QComboBox* box, int value) {
        changes << tr("%1: %2").arg(what, box->itemText(box->findData(value)));
    };
    const auto on_off = [&changes](const QString& what, bool on) {
        changes << tr("%1: %2").arg(what, on ? tr("on") : tr("off"));
    };
    if (before.rank != after.rank) note(tr("operation"), rank_, after.rank ? int(*after.rank) : -1);
    if (before.pair() != after.pair()) on_off(tr("the pair"), after.pair());
    if (before.divisor != after.divisor)
        changes << tr("divisor: %1").arg(QLocale().toString(after.divisor));
    if (before.rounding != after.rounding) note(tr("rounding"), rounding_, int(after.rounding));
    if (before.mapping != after.mapping) note(tr("mapping"), mapping_, int(after.mapping));
    if (after.pair() && before.magnitude != after.magnitude)
        note(tr("magnitude"), magnitude_, int(after.magnitude));
    if (after.pair() && before.g_from != after.g_from)
        note(tr("G from"), g_from_, int(after.g_from));
    if (before.direction != after.direction) on_off(tr("the direction pane"), after.direction);
    if (before.border != after.border) note(tr("border"), border_, int(after.border));
    if (before.noise != after.noise) {
        if (after.noise.kind == kernels::NoiseKind::None)
            changes << tr("noise: %1")
                           .arg(noise_->itemText(noise_->findData(int(kernels::NoiseKind::None))));
        else
            changes << tr("noise: %1 %2, seed %3")
                           .arg(noise_->itemText(noise_->findData(int(after.noise.kind))),
                                QLocale().toString(after.noise.amount),
                                QLocale().toString(after.noise.seed));
    }
    if (before.threshold != after.threshold || before.otsu != after.otsu)
        changes << (!after.threshold && !after.otsu ? tr("threshold: off")
                    : after.otsu                    ? tr("threshold: Otsu's")
                                 : tr("threshold: %1").arg(QLocale().toString(*after.threshold)));
    if (before.zero_crossings != after.zero_crossings)
        changes << (after.zero_crossings
                        ? tr("zero crossings: %1").arg(QLocale().toString(*after.zero_crossings))
                        : tr("zero crossings: off"));
    if (before.response != after.response) on_off(tr("frequency response"), after.response);
    set_setup(after);
    notice_->setText(changes.isEmpty()
                         ? QString()
                         : tr("%1 also set %2.")
                               .arg(QString::fromLatin1(preset->name),
                                    changes.join(QLocale().language() == QLocale::Persian
                                                     ? QStringLiteral("، ")
                                                     : QStringLiteral(", "))));
    return true;
}

QString KernelLab::notice() const {
    return notice_->text();
}

void KernelLab::changed() {
    if (quiet_) return;
    setup_ = from_controls();
    gx_editor_->set_title(setup_.pair() ? QStringLiteral("Gx") : tr("Kernel"));
    // The preset shown is the one the setup's kernels and their arithmetic are, if any: an edit
    // of those makes it the learner's own. Noise, a threshold or a direction pane are added to a
    // preset, not a change of it.
    const Setup now = setup();
    int shown = -1;
    // One copy, made outside the loop: a copy in it GCC 12's optimiser takes for a kernel read
    // uninitialized.
    Setup same = setup_;
    for (int i = 0; i < int(presets().size()); ++i) {
        const Setup& preset = presets()[std::size_t(i)].setup;
        same.noise = preset.noise;
        same.threshold = preset.threshold;
        same.direction = preset.direction;
        same.otsu = preset.otsu;
        same.zero_crossings = preset.zero_crossings;
        same.response = preset.response;
        if (preset == same) shown = i;
    }
    if (shown != preset_->currentIndex()) notice_->clear();
    preset_->setCurrentIndex(shown);
    const bool ranked = now.rank.has_value();
    for (QWidget* pair_only : {static_cast<QWidget*>(magnitude_), static_cast<QWidget*>(g_from_),
                               static_cast<QWidget*>(direction_)})
        pair_only->setEnabled(now.pair());
    // A rank filter's value is a byte already: no divisor, rounding or mapping, and one kernel.
    for (QWidget* sum_only : {static_cast<QWidget*>(divisor_), static_cast<QWidget*>(rounding_),
                              static_cast<QWidget*>(mapping_), static_cast<QWidget*>(pair_),
                              static_cast<QWidget*>(response_)})
        sum_only->setEnabled(!ranked);
    gy_editor_->setVisible(now.pair());
    zero_crossings_on_->setEnabled(!ranked && !now.pair());
    zero_crossings_->setEnabled(zero_crossings_on_->isEnabled() && zero_crossings_on_->isChecked());
    threshold_->setEnabled(!now.otsu);
    otsu_->setEnabled(threshold_on_->isChecked());
    if (!running()) recompute();
}

void KernelLab::recompute() {
    const QRgb undrawn = panes_[Role::Source]->palette().button().color().rgb();
    if (!large()) {
        // The source pane is made again only where the picture or its noise changed.
        const bool same_source =
            lab_ && showing_.from == shared_source_ && showing_.setup.noise == setup().noise;
        kernels::BytePanes made;  // on the way to Otsu's threshold
        auto lab = std::make_shared<Lab>(setup(), shared_source_, &made);
        std::map<Role, QImage> images;
        // At 32 bits a pixel, as a pane keeps them: shown without another conversion.
        if (!same_source)
            images[Role::Source] = to_image(lab->source(), 0).convertToFormat(QImage::Format_RGB32);
        for (const auto& [role, pane] : lab->byte_panes(std::move(made)))
            images[role] = to_image(pane, undrawn, true);
        show_computed(lab, images, shared_source_);
        return;
    }
    if (merged_into_computation()) return;
    // A large picture is computed away from the event loop, so that the window never waits; the
    // panes show the last result until the new one is ready, each in the fewest bytes that hold
    // it, and the last result's arithmetic is let go first, so that two are never held.
    const bool same_source =
        showing_.from && showing_.from == shared_source_ && showing_.setup.noise == setup().noise;
    compute_away(
        tr("Kernel lab (computing…)"),
        [this, undrawn, same_source, setup = setup(), source = shared_source_,
         picture = source_image_, last = std::move(lab_)]() mutable -> Shows {
            last.reset();
            if (!source) source = pictures::to_shared_picture(picture);
            kernels::BytePanes made;
            auto lab = std::make_shared<Lab>(setup, source, &made);
            auto images = std::make_shared<std::map<Role, QImage>>();
            if (!same_source)
                (*images)[Role::Source] = setup.noise.kind == NoiseKind::None
                                              ? pictures::to_pane_image(picture)
                                              : to_image(lab->source(), 0);
            for (auto& [role, pane] : lab->byte_panes(std::move(made)))
                (*images)[role] = pictures::to_pane_image(std::move(pane), undrawn);
            return [this, lab, images, source, key = picture.cacheKey()] {
                // A result of a picture since replaced is not shown; the picture as the
                // arithmetic reads it is kept for the next edit.
                if (key != source_image_.cacheKey()) return;
                if (!shared_source_) shared_source_ = source;
                show_computed(lab, *images, source);
            };
        },
        [this] { recompute(); });
}

bool KernelLab::large() const {
    return std::size_t(source_image_.width()) * std::size_t(source_image_.height()) >=
           InBackgroundFrom;
}

const std::shared_ptr<const Picture>& KernelLab::source() {
    if (!shared_source_) shared_source_ = pictures::to_shared_picture(source_image_);
    return shared_source_;
}

void KernelLab::showing(const Lab& lab, const std::shared_ptr<const Picture>& from) {
    showing_ = {true, lab.setup(), lab.roles(), QSize(lab.source().width, lab.source().height),
                from};
}

void KernelLab::show_computed(const std::shared_ptr<Lab>& lab, const std::map<Role, QImage>& images,
                              const std::shared_ptr<const Picture>& from) {
    // The images the panes held, let go of away from the event loop.
    auto last = std::make_shared<std::vector<QImage>>();
    for (const auto& [role, image] : images) last->push_back(panes_[role]->held());
    lab_ = lab;
    showing(*lab, from);
    use_lab_sizes();
    lay_out_panes();
    show_chosen_threshold();
    for (const auto& [role, image] : images) panes_[role]->ShowPicture(image);
    if (large()) let_go(std::move(last));
    progress_ = {};
    progress_.pass = int(passes().size()) - 1;
    progress_.complete = true;
    emit redrawn();
}

// Otsu's T, once the lab has chosen it, stands in the threshold's box.
void KernelLab::show_chosen_threshold() {
    const Setup& shown = showing_.setup;
    if (!showing_.any || !shown.otsu || !shown.threshold) return;
    quiet_ = true;
    threshold_->setValue(*shown.threshold);
    quiet_ = false;
    threshold_->setToolTip(tr("Otsu's T for this result: %1").arg(*shown.threshold));
}

void KernelLab::use_lab_sizes() {
    const QSize response(Response::Side, Response::Side);
    use_picture_size(
        showing_.size,
        {{Role::Response, response}, {Role::ResponseGx, response}, {Role::ResponseGy, response}});
}

std::vector<ThresholdDoor::Threshold> KernelLab::thresholds(Role role) const {
    const Setup now = showing_.any ? showing_.setup : setup();
    const Role thresholded = now.y ? Role::G : Role::Result;
    if (!now.threshold || role != thresholded) return {};
    return {{QStringLiteral("T"), *now.threshold, true}};
}

bool KernelLab::chosen_by_otsu(Role role) const {
    return showing_.any && showing_.setup.otsu && !thresholds(role).empty();
}

bool KernelLab::move_threshold(Role role, int index, int byte) {
    if (running() || index != 0 || thresholds(role).empty()) return false;
    // A threshold moved by hand is the learner's own, no longer Otsu's.
    if (otsu_->isChecked()) {
        quiet_ = true;
        otsu_->setChecked(false);
        quiet_ = false;
    }
    threshold_->setValue(std::clamp(byte, 0, 255));
    return true;
}

void KernelLab::place() {
    // Three panes a row; a third row where the setup shows more than six panes.
    const int rows = std::max(2, (int(roles().size()) + 2) / 3);
    // Two rows keep the designed panes' size at least; a third shares the same height, so that
    // Run and Back stay in the window.
    const int side = std::max(rows > 2 ? 96 : int(SmallestPaneSide),
                              std::min((width() - EditorWidth - 8 - 4 * Gap) / 3,
                                       (height() - 64 - Gap) / rows - CaptionHeight - Gap));
    set_pane_side(side);
    const int panes_width = 3 * side + 4 * Gap;
    const int panes_height = rows * (CaptionHeight + side + Gap) + Gap;
    scroll_->setGeometry(std::max(panes_width, width() - EditorWidth - 8), 8, EditorWidth,
                         height() - 24);
    run_button_->setGeometry(Gap + 40, panes_height, 141, 41);
    back_button_->setGeometry(Gap + 280, panes_height, 141, 41);
    for (auto& [role, pane] : panes_) pane->resize(side, side);
    lay_out_panes();
}

void KernelLab::lay_out_panes() {
    const std::vector<Role> shown = roles();
    if (shown != shown_) {
        // Another count of panes may take another count of rows: place() sizes them, then
        // comes back here.
        shown_ = shown;
        place();
        emit panes_changed();
        return;
    }
    for (auto& [role, pane] : panes_) {
        const auto at = std::find(shown.begin(), shown.end(), role);
        const bool visible = at != shown.end();
        pane->setVisible(visible);
        captions_[role]->setVisible(visible);
        if (!visible) continue;
        const int i = int(at - shown.begin());
        const int side = pane_side();
        const int left = Gap + (i % 3) * (side + Gap);
        const int top = Gap / 2 + (i / 3) * (CaptionHeight + side + Gap);
        captions_[role]->setGeometry(left, top, side, CaptionHeight);
        pane->move(left, top + CaptionHeight);
    }
}

std::vector<Role> KernelLab::roles() const {
    return showing_.roles;
}

PictureBox* KernelLab::pane(Role role) const {
    const std::vector<Role> shown = roles();
    if (std::find(shown.begin(), shown.end(), role) == shown.end()) return nullptr;
    return panes_.at(role);
}

QString KernelLab::caption(Role role) const {
    return pane(role) ? captions_.at(role)->text() : QString();
}

// One pass a result pane, in the order the panes read each other: G reads Gx and Gy back from
// their panes, the threshold reads the result's pane.
std::vector<KernelLab::Pass> KernelLab::passes() const {
    std::vector<Pass> all;
    if (!lab_) return all;
    const Lab& lab = *lab_;
    const auto add = [&all, &lab](Role role, std::function<ColourValue(int, int)> pixel) {
        const auto [width, height] = lab.pane_size(role);
        all.push_back({role, std::move(pixel), width, height});
    };
    if (lab.setup().pair()) {
        for (const Role role : {Role::Gx, Role::Gy})
            add(role, [&lab, role](int x, int y) { return lab.kernel_pixel(role, x, y); });
        add(Role::G, [this, &lab](int x, int y) {
            return lab.g_pixel(panes_.at(Role::Gx)->Point(x, y), panes_.at(Role::Gy)->Point(x, y),
                               x, y);
        });
        if (lab.setup().direction)
            add(Role::Direction, [&lab](int x, int y) { return lab.direction_pixel(x, y); });
    } else {
        add(Role::Result, [&lab](int x, int y) { return lab.kernel_pixel(Role::Result, x, y); });
    }
    if (lab.setup().threshold) {
        const Role result = lab.setup().pair() ? Role::G : Role::Result;
        add(Role::Threshold, [this, &lab, result](int x, int y) {
            return lab.threshold_pixel(panes_.at(result)->Point(x, y), x, y);
        });
    }
    const std::vector<Role> shown = lab.roles();
    for (const Role role :
         {Role::ZeroCrossings, Role::Response, Role::ResponseGx, Role::ResponseGy})
        if (std::find(shown.begin(), shown.end(), role) != shown.end())
            add(role, [&lab, role](int x, int y) { return lab.pixel(role, x, y, {}); });
    return all;
}

void KernelLab::start_run() {
    lab_ = std::make_shared<Lab>(setup(), source());  // its panes drawn by their steps
    showing(*lab_, shared_source_);
    use_lab_sizes();
    lay_out_panes();
    show_chosen_threshold();
    panes_[Role::Source]->PaintPicture(to_image(lab_->source(), 0));
    const std::vector<Pass> all = passes();
    for (const Pass& pass : all) panes_[pass.role]->Cls();
    begin_run();

    for (const Pass& pass : all) {
        if (stopping()) break;
        PictureBox& target = *panes_[pass.role];
        progress_.pass += 1;
        progress_.target = &target;
        progress_.first_row = 0;
        progress_.last_row = float(pass.height - 1);
        progress_.row = -1;
        play_rows(pass.height, [&](int row) {
            for (int x = 0; x < pass.width; ++x)
                if (const ColourValue c = pass.pixel(x, row); c != NoPixel)
                    target.PSet(float(x), float(row), c);
        });
    }

    end_run();
}

void KernelLab::after_run() {
    if (!(setup() == showing_.setup)) recompute();  // edited while the run went on
}

void KernelLab::take_source(const QImage& picture) {
    // A large picture is read for the arithmetic away from the event loop.
    source_image_ = picture;
    shared_source_.reset();
    if (!large()) source();
    recompute();
}

bool KernelLab::computed(Role role, int y) const {
    if (progress_.complete) return true;
    const std::vector<Pass> all = passes();
    for (int i = 0; i < int(all.size()); ++i)
        if (all[std::size_t(i)].role == role)
            return i < progress_.pass || (i == progress_.pass && y <= progress_.row);
    return false;
}

bool KernelLab::explain(Role role, int x, int y, Recorder& recorder) {
    if (!lab_ || role == Role::Source || !pane(role)) return false;
    // The panes as they are now: G reads its Gx and Gy back, the threshold its result.
    const ColourValue result = lab_->pixel(
        role, x, y, [this](Role pane, int px, int py) { return panes_.at(pane)->Point(px, py); },
        &recorder);
    recorder.drawn = result != NoPixel;
    recorder.computed = recorder.drawn && computed(role, y);
    recorder.result = result;
    return true;
}
