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
#include "setup_controls.h"
#include "setup_fields.h"
#include "wheel_guard.h"

using namespace kernels;
using pane_images::to_image;
using pane_images::to_picture;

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

using setup_fields::LabField;

const LabField* field(std::string_view path) {
    const LabField* found = setup_fields::lab_field(path);
    Q_ASSERT(found);
    return found;
}

// The field at a path, or every field of a group ("noise").
std::vector<const LabField*> fields_of(std::string_view part) {
    std::vector<const LabField*> fields;
    for (const LabField& f : setup_fields::lab_fields())
        if (setup_fields::path(f) == part || (f.group && part == f.group)) fields.push_back(&f);
    return fields;
}

// Noise, a threshold, zero crossings and the response belong to the lesson, not to the kernel:
// a preset keeps them as they were.
constexpr const char* Lesson[] = {"noise", "threshold", "zero-crossings", "response"};

// The preset's setup with the lesson's fields of the setup before it, where the preset leaves
// them at their defaults and its kernels can take them; the fields of a group go together.
Setup with_the_lesson(Setup preset, const Setup& before) {
    for (const char* part : Lesson) {
        const std::vector<const LabField*> fields = fields_of(part);
        if (!std::all_of(fields.begin(), fields.end(),
                         [&preset](const LabField* f) { return f->get(preset) == f->get({}); }))
            continue;
        const Setup own = preset;
        for (const LabField* f : fields) f->set(preset, f->get(before));
        if (!setup_fault(preset).empty()) preset = own;
    }
    return preset;
}

// The fields that make a preset: the lesson's fields, and a direction pane, are added to a
// preset, not a change of it.
const std::vector<const LabField*>& preset_fields() {
    static const std::vector<const LabField*> fields = [] {
        std::vector<const LabField*> made;
        for (const LabField& f : setup_fields::lab_fields()) {
            bool added = setup_fields::path(f) == "direction";
            for (const char* part : Lesson)
                for (const LabField* each : fields_of(part)) added = added || each == &f;
            if (!added) made.push_back(&f);
        }
        return made;
    }();
    return fields;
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
    build_panes();
    // The editor, beside the panes.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(build_editor());
    wheel_guard::guard(*scroll);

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

    bind_controls();
    connect_controls();
}

void KernelLab::build_panes() {
    // Each with its caption above it, as in the designed windows.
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
}

// The preset, the kernels, the form of their arithmetic and of the lesson, and the setup's
// files, in the order the keyboard visits them.
QWidget* KernelLab::build_editor() {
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
    add_arithmetic_rows(*form, editor);
    add_lesson_rows(*form, editor);
    column->addLayout(form);

    auto* files = new QHBoxLayout;
    auto* open = new QPushButton(tr("Open setup…"), editor);
    auto* save = new QPushButton(tr("Save setup…"), editor);
    files->addWidget(open);
    files->addWidget(save);
    column->addLayout(files);
    connect(open, &QPushButton::clicked, this, &KernelLab::open_setup_asked);
    connect(save, &QPushButton::clicked, this, &KernelLab::save_setup_asked);
    // What a preset set besides its kernels.
    notice_ = new QLabel(editor);
    notice_->setWordWrap(true);
    notice_->setObjectName(QStringLiteral("notice"));
    column->addWidget(notice_);
    column->addWidget(fit_box());
    column->addStretch();
    return editor;
}

// How the kernels' values become the result's bytes.
void KernelLab::add_arithmetic_rows(QFormLayout& form, QWidget* editor) {
    rank_ = new QComboBox(editor);
    rank_->addItem(tr("weighted sum"), -1);
    rank_->addItem(tr("median"), int(Rank::Median));
    rank_->addItem(tr("minimum"), int(Rank::Min));
    rank_->addItem(tr("maximum"), int(Rank::Max));
    rank_->addItem(tr("range: maximum − minimum"), int(Rank::Range));
    rank_->setToolTip(tr("A rank filter sorts the values under the cells whose weight is not 0"));
    form.addRow(tr("&Operation"), rank_);
    divisor_ = setup_controls::number_box(*field("divisor"), editor);
    form.addRow(tr("&Divisor"), divisor_);
    rounding_ = choices<Rounding>(editor, {{Rounding::TowardZero, tr("toward zero")},
                                           {Rounding::Nearest, tr("to the nearest")}});
    form.addRow(tr("&Rounding"), rounding_);
    mapping_ = choices<Mapping>(editor, {{Mapping::Absolute, tr("absolute value")},
                                         {Mapping::Clamp, tr("below 0 taken as 0")},
                                         {Mapping::Offset, tr("add 128")},
                                         {Mapping::Stretch, tr("stretch to 0 … 255")}});
    form.addRow(tr("&Mapping"), mapping_);
    magnitude_ = choices<Magnitude>(editor, {{Magnitude::Sum, formula("|Gx| + |Gy|")},
                                             {Magnitude::Euclid, formula("√(Gx² + Gy²)")},
                                             {Magnitude::Max, formula("max(|Gx|, |Gy|)")}});
    form.addRow(tr("Ma&gnitude"), magnitude_);
    g_from_ = choices<GFrom>(
        editor, {{GFrom::Panes, tr("the Gx and Gy panes")}, {GFrom::Sums, tr("the sums")}});
    form.addRow(tr("G &from"), g_from_);
    direction_ = new QCheckBox(tr("a direction pane"), editor);
    form.addRow(QString(), direction_);
    border_ = choices<Border>(editor, {{Border::White, tr("white outside")},
                                       {Border::Black, tr("black outside")},
                                       {Border::Replicate, tr("the edge pixel repeated")},
                                       {Border::Reflect, tr("reflected")},
                                       {Border::Wrap, tr("wrapped")},
                                       {Border::Undrawn, tr("undrawn")}});
    form.addRow(tr("&Border"), border_);
}

// What the lesson adds to the kernels: noise on the source, and the panes made from the result.
void KernelLab::add_lesson_rows(QFormLayout& form, QWidget* editor) {
    const auto buddy_row = [&form, editor](const QString& text, QWidget* buddy, QLayout* row) {
        auto* label = new QLabel(text, editor);
        label->setBuddy(buddy);
        form.addRow(label, row);
    };
    noise_ = choices<NoiseKind>(editor, {{NoiseKind::None, tr("none")},
                                         {NoiseKind::Gaussian, tr("Gaussian, σ")},
                                         {NoiseKind::Salt, tr("salt and pepper, %")}});
    noise_amount_ = setup_controls::number_box(*field("noise.amount"), editor);
    noise_amount_->setAccessibleName(tr("Noise amount"));
    seed_ = setup_controls::number_box(*field("noise.seed"), editor);
    auto* noise_row = new QHBoxLayout;
    noise_row->addWidget(noise_, 1);
    noise_row->addWidget(noise_amount_);
    buddy_row(tr("&Noise"), noise_, noise_row);
    form.addRow(tr("S&eed"), seed_);

    threshold_on_ = new QCheckBox(editor);
    threshold_ = setup_controls::number_box(*field("threshold"), editor);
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
    zero_crossings_ = setup_controls::number_box(*field("zero-crossings"), editor);
    zero_crossings_->setAccessibleName(tr("The least step across zero"));
    zero_crossings_->setToolTip(tr("How far the sum must step down past 0 to a neighbour"));
    auto* zero_row = new QHBoxLayout;
    zero_row->addWidget(zero_crossings_on_);
    zero_row->addWidget(zero_crossings_, 1);
    buddy_row(tr("&Zero crossings"), zero_crossings_on_, zero_row);
    response_ = new QCheckBox(tr("frequency response"), editor);
    form.addRow(QString(), response_);
}

// Each field of the setup beside the widgets that show it, in the order of the fields. The
// window's first row and column has none: a design preset or a setup file sets it.
void KernelLab::bind_controls() {
    // A rank filter ranks one kernel's cells; zero crossings are of one kernel's sums.
    const auto ranked = [](const Setup& s) { return s.rank.has_value(); };
    controls_ = {
        {field("kernel"), {.kernel = gx_editor_}},
        {field("kernel-y"), {.on = pair_, .kernel = gy_editor_}, ranked},
        {field("divisor"), {.number = divisor_}},
        {field("rounding"), {.choice = rounding_}},
        {field("mapping"), {.choice = mapping_}},
        {field("magnitude"), {.choice = magnitude_}},
        {field("g-from"), {.choice = g_from_}},
        {field("border"), {.choice = border_}},
        {field("start"), {}},
        {field("noise.kind"), {.choice = noise_}},
        {field("noise.amount"), {.number = noise_amount_}},
        {field("noise.seed"), {.number = seed_}},
        {field("direction"), {.check = direction_}},
        {field("threshold"), {.on = threshold_on_, .number = threshold_, .check = otsu_}},
        {field("rank"), {.choice = rank_}},
        {field("zero-crossings"),
         {.on = zero_crossings_on_, .number = zero_crossings_},
         [](const Setup& s) { return s.rank || s.pair(); }},
        {field("response"), {.check = response_}, ranked},
    };
}

void KernelLab::connect_controls() {
    connect(preset_, &QComboBox::activated, this,
            [this] { use_preset(preset_->currentData().toString()); });
    setup_controls::on_edit(controls_, this, [this] { changed(); });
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
    return setup_controls::read(controls_, setup_);
}

void KernelLab::set_setup(const Setup& s) {
    setup_ = s;
    quiet_ = true;
    setup_controls::show(controls_, s);
    quiet_ = false;
    changed();
}

bool KernelLab::use_preset(const QString& name) {
    const Preset* preset = preset_named(name.toStdString());
    if (!preset) return false;
    const Setup before = setup();
    const Setup after = with_the_lesson(preset->setup, before);
    const QStringList changes = changed_by_a_preset(before, after);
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

// Everything besides the kernels that a preset changed, so that nothing goes by unseen.
QStringList KernelLab::changed_by_a_preset(const Setup& before, const Setup& after) const {
    const auto differs = [&before, &after](const char* part) {
        for (const LabField* f : fields_of(part))
            if (f->get(before) != f->get(after)) return true;
        return false;
    };
    // The item its box shows for the choice `after` holds.
    const auto shown = [this, &after](const char* path) {
        const setup_controls::Control<Setup>& control = *setup_controls::control(controls_, path);
        const int item = setup_controls::item(*control.field, control.field->get(after));
        return control.widgets.choice->itemText(item);
    };
    QStringList changes;
    const auto note = [&changes, &shown](const QString& what, const char* path) {
        changes << tr("%1: %2").arg(what, shown(path));
    };
    const auto on_off = [&changes](const QString& what, bool on) {
        changes << tr("%1: %2").arg(what, on ? tr("on") : tr("off"));
    };
    if (differs("rank")) note(tr("operation"), "rank");
    if (before.pair() != after.pair()) on_off(tr("the pair"), after.pair());
    if (differs("divisor")) changes << tr("divisor: %1").arg(QLocale().toString(after.divisor));
    if (differs("rounding")) note(tr("rounding"), "rounding");
    if (differs("mapping")) note(tr("mapping"), "mapping");
    if (after.pair() && differs("magnitude")) note(tr("magnitude"), "magnitude");
    if (after.pair() && differs("g-from")) note(tr("G from"), "g-from");
    if (differs("direction")) on_off(tr("the direction pane"), after.direction);
    if (differs("border")) note(tr("border"), "border");
    if (differs("noise"))
        changes << (after.noise.kind == NoiseKind::None
                        ? tr("noise: %1").arg(shown("noise.kind"))
                        : tr("noise: %1 %2, seed %3")
                              .arg(shown("noise.kind"), QLocale().toString(after.noise.amount),
                                   QLocale().toString(after.noise.seed)));
    if (differs("threshold"))
        changes << (!after.threshold && !after.otsu ? tr("threshold: off")
                    : after.otsu                    ? tr("threshold: Otsu's")
                                 : tr("threshold: %1").arg(QLocale().toString(*after.threshold)));
    if (differs("zero-crossings"))
        changes << (after.zero_crossings
                        ? tr("zero crossings: %1").arg(QLocale().toString(*after.zero_crossings))
                        : tr("zero crossings: off"));
    if (differs("response")) on_off(tr("frequency response"), after.response);
    return changes;
}

QString KernelLab::notice() const {
    return notice_->text();
}

// The preset the setup's kernels and their arithmetic are, if any: the fields added to a preset
// may hold anything.
int KernelLab::preset_shown() const {
    std::vector<setup_fields::Value> own;
    for (const LabField* f : preset_fields()) own.push_back(f->get(setup_));
    int shown = -1;
    for (int i = 0; i < int(presets().size()); ++i) {
        const Setup& preset = presets()[std::size_t(i)].setup;
        std::size_t same = 0;
        while (same < own.size() && preset_fields()[same]->get(preset) == own[same]) ++same;
        if (same == own.size()) shown = i;
    }
    return shown;
}

void KernelLab::changed() {
    if (quiet_) return;
    setup_ = from_controls();
    gx_editor_->set_title(setup_.pair() ? QStringLiteral("Gx") : tr("Kernel"));
    // An edit of the kernels or their arithmetic makes the preset the learner's own.
    const int shown = preset_shown();
    if (shown != preset_->currentIndex()) notice_->clear();
    preset_->setCurrentIndex(shown);
    const Setup now = setup();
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
         picture = source_image_, last = std::move(lab_),
         kept = unchanged_panes(setup())]() mutable -> Shows {
            last.reset();
            if (!source) source = pane_images::to_shared_picture(picture);
            kernels::BytePanes made;
            auto lab = std::make_shared<Lab>(setup, source, &made);
            auto images = std::make_shared<std::map<Role, QImage>>(
                pane_images::lab_pane_images(*lab, std::move(made), undrawn, kept));
            kept.clear();
            if (!same_source)
                (*images)[Role::Source] = setup.noise.kind == NoiseKind::None
                                              ? pane_images::to_pane_image(picture)
                                              : to_image(lab->source(), 0);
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

std::map<Role, QImage> KernelLab::unchanged_panes(const Setup& now) const {
    // Gy where only Gx changed, and Gx where only Gy: the same kernel with the same arithmetic
    // on the same picture. Only while the panes hold the images the last result made.
    std::map<Role, QImage> kept;
    const Setup& then = showing_.setup;
    if (!showing_.any || !shared_source_ || showing_.from != shared_source_ || !now.pair() ||
        !then.pair() || now.g_from != GFrom::Panes)
        return kept;
    for (const Role role : {Role::Gx, Role::Gy}) {
        Setup other = then;
        if (role == Role::Gx)
            other.y = now.y;
        else
            other.x = now.x;
        if (!(other == now)) continue;
        const QImage held = panes_.at(role)->held();
        const auto made = made_.find(role);
        // A colour pane's three bytes a pixel, which the bulk reads; a grey one is made again.
        if (made != made_.end() && made->second == held.cacheKey() &&
            held.format() == QImage::Format_RGB888)
            kept[role] = held;
    }
    return kept;
}

const std::shared_ptr<const Picture>& KernelLab::source() {
    if (!shared_source_) shared_source_ = pane_images::to_shared_picture(source_image_);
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
    for (const auto& [role, image] : images) {
        // A pane the edit left as it was is not painted again.
        if (panes_[role]->held().cacheKey() != image.cacheKey()) panes_[role]->ShowPicture(image);
    }
    if (large()) let_go(std::move(last));
    made_.clear();
    for (const Role role : {Role::Gx, Role::Gy})
        if (images.count(role)) made_[role] = panes_[role]->held().cacheKey();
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
