#include "edge_pipeline.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "captions.h"
#include "marks.h"
#include "pane_images.h"
#include "picture_box.h"
#include "recorder.h"
#include "runtime.h"

using namespace kernels;
using pane_images::to_image;
using pane_images::to_picture;

namespace {

constexpr int SpreadChunk = 64;  // pixels of the edges' spread drawn between two looks

// An edge pixel's curve over the accumulator, under the explanation's marks, in a colour the
// grey votes never take.
constexpr int CurveLayer = 3;
const QColor CurveColour(40, 220, 80);
constexpr int LinesLayer = 2;

QString colour_name(ColourValue c) {
    const auto [r, g, b] = channels_of(c);
    return QColor(r, g, b).name();
}

}  // namespace

EdgePipeline::EdgePipeline(QWidget* parent) : LabWindow(parent) {
    setWindowTitle(tr("Edge pipeline"));
    source_image_ = QImage(QStringLiteral(":/picture.bmp"));
    source_ = std::make_shared<const Picture>(to_picture(source_image_));
    build();
    use_picture_size(source_image_.size());
    recompute(false);
}

EdgePipeline::~EdgePipeline() = default;

const char* EdgePipeline::title() const {
    return QT_TRANSLATE_NOOP("operations", "Edge pipeline");
}

void EdgePipeline::build() {
    CannySetup with_lines;
    with_lines.hough = true;
    add_panes(canny_roles(with_lines));
    // The lines' panes show only where the setup asks for them.
    for (const Role role : {Role::Accumulator, Role::Lines}) {
        panes_[role]->hide();
        captions_[role]->hide();
    }
    // Zoomed in, a direction is written as its sector's angle, not as the channels of its
    // colour; a pixel of no gradient has none.
    panes_[Role::Direction]->setValueText([](QPoint, QRgb colour) {
        for (const auto& [sector, degrees] :
             {std::pair(Sector::Deg0, 0), std::pair(Sector::Deg45, 45),
              std::pair(Sector::Deg90, 90), std::pair(Sector::Deg135, 135)})
            if (const auto [r, g, b] = channels_of(Canny::sector_colour(sector));
                qRgb(r, g, b) == (colour | 0xFF000000))
                return QLocale().toString(degrees) + QChar(0x00B0);
        return QStringLiteral("–");
    });

    // The controls in the eighth place, under the direction pane.
    auto* controls = new QWidget(this);
    controls_ = controls;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    // The legend in the language's digits, 0° first on the left in either language, as the
    // sectors' colours are read on the pane.
    // The word above its colours: side by side they need more than the column's width.
    auto* legend_row = new QHBoxLayout;
    column->addWidget(new QLabel(tr("Direction:"), controls));
    auto* legend = new QLabel(controls);
    legend->setLayoutDirection(Qt::LeftToRight);
    QStringList sectors;
    const QLocale locale;
    for (const Sector s : {Sector::Deg0, Sector::Deg45, Sector::Deg90, Sector::Deg135})
        sectors << QStringLiteral("<span style=\"color:%1\">■</span>&nbsp;%2°")
                       .arg(colour_name(Canny::sector_colour(s)), locale.toString(45 * int(s)));
    legend->setText(sectors.join(QStringLiteral("&nbsp; ")));
    legend_row->addWidget(legend);
    legend_row->addStretch();
    column->addLayout(legend_row);
    auto* form = new QFormLayout;
    const setup_fields::PipelineField& sigma = *setup_fields::pipeline_field("canny.sigma");
    sigma_ = new QDoubleSpinBox(controls);
    sigma_->setRange(sigma.low / 10.0, sigma.high / 10.0);
    sigma_->setSingleStep(0.1);
    sigma_->setDecimals(1);
    sigma_->setPrefix(QStringLiteral("σ = "));
    sigma_slider_ = new QSlider(Qt::Horizontal, controls);
    sigma_slider_->setRange(sigma.low, sigma.high);
    sigma_slider_->setAccessibleName(tr("σ in tenths"));
    low_ = setup_controls::number_box(*setup_fields::pipeline_field("canny.low"), controls);
    high_ = setup_controls::number_box(*setup_fields::pipeline_field("canny.high"), controls);
    lines_on_ = new QCheckBox(tr("Straight l&ines"), controls);
    lines_on_->setToolTip(tr("The straight lines through the edges, found by their votes"));
    // The lines' least votes and most kept, beside their panes while they show.
    lines_controls_ = new QWidget(this);
    lines_controls_->hide();
    auto* lines_form = new QFormLayout(lines_controls_);
    lines_form->setContentsMargins(0, 0, 0, 0);
    votes_on_ = new QCheckBox(tr("at least"), lines_controls_);
    votes_ =
        setup_controls::number_box(*setup_fields::pipeline_field("canny.votes"), lines_controls_);
    votes_->setValue(1);
    votes_->setEnabled(false);
    auto* votes_row = new QHBoxLayout;
    votes_row->addWidget(votes_on_);
    votes_row->addWidget(votes_, 1);
    most_lines_ =
        setup_controls::number_box(*setup_fields::pipeline_field("canny.lines"), lines_controls_);
    lines_form->addRow(new QLabel(tr("A line's votes (else half the most):"), lines_controls_));
    lines_form->addRow(votes_row);
    lines_form->addRow(tr("&Most lines"), most_lines_);
    connect(votes_on_, &QCheckBox::toggled, votes_, &QWidget::setEnabled);
    setup_controls_ = {
        {&sigma, {.tenths = sigma_, .slider = sigma_slider_}},
        {setup_fields::pipeline_field("canny.low"), {.number = low_}},
        {setup_fields::pipeline_field("canny.high"), {.number = high_}},
        {setup_fields::pipeline_field("canny.hough"), {.check = lines_on_}},
        {setup_fields::pipeline_field("canny.votes"), {.on = votes_on_, .number = votes_}},
        {setup_fields::pipeline_field("canny.lines"), {.number = most_lines_}}};
    // A value is computed once it is whole: on Enter, on leaving the box, or at an arrow's step,
    // never while it is half typed (150 passes through 15 on the way).
    for (QAbstractSpinBox* box :
         std::initializer_list<QAbstractSpinBox*>{sigma_, low_, high_, votes_, most_lines_})
        box->setKeyboardTracking(false);
    form->addRow(tr("&Smoothing"), sigma_);
    form->addRow(QString(), sigma_slider_);
    form->addRow(tr("&Low"), low_);
    form->addRow(tr("&High"), high_);
    column->addLayout(form);
    column->addWidget(lines_on_);
    column->addWidget(fit_box());
    complaint_ = new QLabel(controls);
    complaint_->setWordWrap(true);
    column->addWidget(complaint_);
    column->addStretch();
    add_run_and_back(column, controls);
    // At first as the designed windows' panes; the panes grow with the window.
    setMinimumSize(Gap + 4 * (SmallestPaneSide + Gap),
                   2 * (CaptionHeight + SmallestPaneSide + Gap) + Gap);
    resize(Gap + 4 * (PaneSide + Gap), 2 * (CaptionHeight + PaneSide + Gap) + Gap);
    place();

    set_setup({});
    connect(sigma_, &QDoubleSpinBox::valueChanged, sigma_slider_,
            [this](double value) { sigma_slider_->setValue(int(std::lround(value * 10))); });
    connect(sigma_slider_, &QSlider::valueChanged, sigma_,
            [this](int tenths) { sigma_->setValue(tenths / 10.0); });
    setup_controls::on_edit(setup_controls_, this, [this] { changed(); });
}

CannySetup EdgePipeline::setup() const {
    return setup_;
}

void EdgePipeline::set_setup(const CannySetup& s) {
    setup_ = s;
    quiet_ = true;
    setup_controls::show(setup_controls_, s);
    quiet_ = false;
    changed();
}

void EdgePipeline::changed() {
    if (quiet_) return;
    // The controls are views of the setup: an edit of one is taken into it.
    setup_ = setup_controls::read(setup_controls_, setup_);
    const std::string fault = canny_fault(setup());
    complaint_->setText(fault.empty() ? QString() : tr("low must be below high"));
    if (!fault.empty() || running()) return;
    recompute(canny_ && canny_->setup().sigma_tenths == setup().sigma_tenths);
}

// A change of low or high keeps the stages before the thresholds, so that it shows at once.
void EdgePipeline::recompute(bool thresholds_only) {
    if (!canny_fault(setup()).empty()) return;
    if (large()) return recompute_away(thresholds_only);
    // The same picture at a new σ is worked again in the stages' own buffers, its grey kept.
    if (thresholds_only && canny_)
        canny_->set_thresholds(setup().low, setup().high);
    else if (canny_)
        canny_->resmooth(setup());
    else
        canny_ = std::make_shared<Canny>(setup(), source());
    for (const Role role : Canny::roles()) {
        if (thresholds_only && role != Role::Thresholds && role != Role::Edges) continue;
        panes_[role]->PaintPicture(to_image(canny_->pane(role), 0xFFFFFFFF));
    }
    show_lines();
    shown();
}

// The lines follow every edit: the edges, the least votes or the most lines.
void EdgePipeline::show_lines() {
    lines_.reset();
    std::shared_ptr<const CannyOperation::Lines> lines;
    if (setup_.hough && canny_) {
        // The lines' fields as the controls hold them now, whatever the stages were made with.
        lines = canny_lines(*canny_, {setup_.votes, setup_.lines});
        use_picture_size(
            source_image_.size(),
            {{Role::Accumulator, QSize(kernels::hough::Angles, lines->accumulator.rows())}});
        panes_[Role::Accumulator]->PaintPicture(
            pane_images::to_pane_image(accumulator_pane(*lines), 0xFFFFFFFF));
        panes_[Role::Lines]->PaintPicture(
            pane_images::to_pane_image(lines_pane(*lines, *canny_), 0xFFFFFFFF));
    }
    take_lines(std::move(lines));
}

void EdgePipeline::take_lines(std::shared_ptr<const CannyOperation::Lines> lines) {
    lines_ = std::move(lines);
    trace_lines(true);
    if (roles() != shown_roles_) {
        shown_roles_ = roles();
        place();
        emit panes_changed();
    }
    mark_curve();
}

void EdgePipeline::explaining(const PictureBox* pane, QPoint pixel) {
    explained_.reset();
    if (pane && pane == panes_[Role::Edges]) explained_ = pixel;
    mark_curve();
}

// The cell the pixel votes for in each column, through their centres column to column: the
// curve the accumulator's bright cells lie on. Only over the pane: its pixels and what it
// explains stay the votes.
void EdgePipeline::mark_curve() {
    std::vector<QPoint> cells;
    if (explained_ && lines_shown()) {
        const CannyOperation::Lines& l = *lines_;
        const int x = explained_->x(), y = explained_->y();
        if (x >= 0 && y >= 0 && x < l.width && y < l.height &&
            l.edges[std::size_t(y) * std::size_t(l.width) + std::size_t(x)]) {
            const auto rho = hough_curve(x, y);
            for (int theta = 0; theta < hough::Angles; ++theta)
                cells.emplace_back(theta, rho[std::size_t(theta)] + l.accumulator.reach);
        }
    }
    if (cells == curve_) return;
    curve_ = cells;
    PictureBox& pane = *panes_[Role::Accumulator];
    if (cells.empty()) return pane.setOverlay(CurveLayer, {});
    QPolygonF through;
    for (const QPoint& cell : cells) through << QPointF(cell) + QPointF(0.5, 0.5);
    pane.setOverlay(CurveLayer, [through](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(marks::pen(CurveColour, 2));
        p.drawPolyline(through);
    });
}

void EdgePipeline::trace_lines(bool shown) {
    PictureBox& pane = *panes_[Role::Lines];
    if (!shown || !lines_shown() || lines_->kept.empty()) return pane.setOverlay(LinesLayer, {});
    // Each line through the centres of the pixels that lie on it: (x + ½ − ½) C + (y …) S = 4096 ρ.
    std::vector<QLineF> traced;
    const double w = lines_->width, h = lines_->height;
    for (const HoughLine& line : lines_->kept) {
        const double c = hough_cos(line.theta) / double(hough::One),
                     s = hough_sin(line.theta) / double(hough::One);
        if (std::abs(s) >= std::abs(c)) {
            const auto y = [&](double x) { return (line.rho - (x - 0.5) * c) / s + 0.5; };
            traced.emplace_back(0.0, y(0.0), w, y(w));
        } else {
            const auto x = [&](double y) { return (line.rho - (y - 0.5) * s) / c + 0.5; };
            traced.emplace_back(x(0.0), 0.0, x(h), h);
        }
    }
    const QRectF picture(0, 0, w, h);
    const auto [r, g, b] = channels_of(hough::LineColour);
    pane.setOverlay(LinesLayer, [traced, picture, colour = QColor(r, g, b)](QPainter& p) {
        // Shown at its size or larger, the pane's own pixels are the lines.
        if (p.worldTransform().m11() >= 1.0) return;
        p.setClipRect(picture, Qt::IntersectClip);
        QPen pen(colour, 1);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLines(traced.data(), int(traced.size()));
    });
}

// A large picture's stages away from the event loop, as the lab computes its panes: the last
// result stays on the screen until the new one is ready, each pane in the fewest bytes that hold
// it, and an edit meanwhile is computed after it. A threshold's edit keeps the stages before the
// thresholds here too.
void EdgePipeline::recompute_away(bool thresholds_only) {
    if (merged_into_computation()) return;
    const bool keep = thresholds_only && canny_;
    compute_away(
        tr("Edge pipeline (computing…)"),
        [this, keep, setup = setup(), picture = source_image_,
         last = std::move(canny_)]() mutable -> Shows {
            // The last stages are of this picture (a new one lets go of them): worked again in
            // place, they allocate nothing, and the grey is kept at a new σ.
            std::shared_ptr<Canny> canny = std::move(last);
            if (keep)
                canny->set_thresholds(setup.low, setup.high);
            else if (canny)
                canny->resmooth(setup);
            else
                canny = std::make_shared<Canny>(
                    setup, std::make_shared<const Picture>(to_picture(picture)));
            auto images = std::make_shared<std::map<Role, QImage>>();
            for (const Role role : Canny::roles())
                if (role != Role::Source &&
                    (!keep || role == Role::Thresholds || role == Role::Edges))
                    (*images)[role] =
                        pane_images::to_pane_image(canny->byte_pane(role), 0xFFFFFFFF);
            // The lines too, of the setup as it was asked for: an edit since is computed after.
            std::shared_ptr<const CannyOperation::Lines> lines;
            std::map<Role, QSize> own;
            if (setup.hough) {
                lines = canny_lines(*canny, {setup.votes, setup.lines});
                own[Role::Accumulator] = QSize(hough::Angles, lines->accumulator.rows());
                (*images)[Role::Accumulator] =
                    pane_images::to_pane_image(accumulator_pane(*lines), 0xFFFFFFFF);
                (*images)[Role::Lines] =
                    pane_images::to_pane_image(lines_pane(*lines, *canny), 0xFFFFFFFF);
            }
            return [this, canny, images, lines, own, key = picture.cacheKey()] {
                if (key != source_image_.cacheKey()) return;  // of a picture since replaced
                auto last = std::make_shared<std::vector<QImage>>();
                for (const auto& [role, image] : *images) last->push_back(panes_[role]->held());
                canny_ = canny;
                use_picture_size(source_image_.size(), own);
                for (const auto& [role, image] : *images) panes_[role]->ShowPicture(image);
                let_go(std::move(last));
                if (lines_) let_go(std::move(lines_));
                take_lines(lines);
                shown();
            };
        },
        [this] { recompute(canny_ && canny_->setup().sigma_tenths == setup().sigma_tenths); });
}

bool EdgePipeline::large() const {
    return std::size_t(source_image_.width()) * std::size_t(source_image_.height()) >=
           InBackgroundFrom;
}

std::shared_ptr<const Picture> EdgePipeline::source() const {
    return source_ ? source_ : std::make_shared<const Picture>(to_picture(source_image_));
}

void EdgePipeline::shown() {
    largest_ = canny_->largest_magnitude();
    show_captions();
    progress_ = {};
    progress_.pass = int(roles().size()) - 2;
    progress_.complete = true;
    edges_drawn_ = -1;
    emit redrawn();
}

std::vector<ThresholdDoor::Threshold> EdgePipeline::thresholds(Role role) const {
    if ((role != Role::Magnitude && role != Role::Thinned) || !largest_) return {};
    const double largest = *largest_;
    const auto byte = [largest](int v) {
        return largest > 0 ? std::min(255, int(std::lround(v * 255.0 / largest))) : 0;
    };
    return {{tr("low"), byte(low_->value())}, {tr("high"), byte(high_->value())}};
}

bool EdgePipeline::move_threshold(Role role, int index, int byte) {
    if (running() || thresholds(role).empty() || index < 0 || index > 1) return false;
    const int value = std::clamp(int(std::lround(byte * *largest_ / 255.0)), 1, 1500);
    (index == 0 ? low_ : high_)->setValue(value);
    return true;
}

void EdgePipeline::place() {
    // The lines take a third row of panes, with their controls beside them.
    const bool lines = lines_shown();
    const int rows = lines ? 3 : 2;
    const int side = std::max(
        int(SmallestPaneSide),
        std::min((width() - Gap) / 4 - Gap, (height() - Gap) / rows - CaptionHeight - Gap));
    set_pane_side(side);
    const std::vector<Role>& all = Canny::roles();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int left = Gap + int(i % 4) * (side + Gap);
        const int top = Gap / 2 + int(i / 4) * (CaptionHeight + side + Gap);
        panes_[all[i]]->setGeometry(left, top + CaptionHeight, side, side);
        captions_[all[i]]->setGeometry(left - Gap / 2, top, side + Gap, CaptionHeight);
    }
    // The controls in the eighth place, under the direction pane.
    controls_->setGeometry(Gap + 3 * (side + Gap), Gap / 2 + CaptionHeight + side + Gap, side,
                           CaptionHeight + side);
    const int third = Gap / 2 + 2 * (CaptionHeight + side + Gap);
    for (const auto& [role, place] : {std::pair(Role::Accumulator, 0), std::pair(Role::Lines, 1)}) {
        const int left = Gap + place * (side + Gap);
        panes_[role]->setGeometry(left, third + CaptionHeight, side, side);
        captions_[role]->setGeometry(left - Gap / 2, third, side + Gap, CaptionHeight);
        panes_[role]->setVisible(lines);
        captions_[role]->setVisible(lines);
    }
    lines_controls_->setGeometry(Gap + 2 * (side + Gap), third + CaptionHeight, 2 * side + Gap,
                                 side);
    lines_controls_->setVisible(lines);
}

void EdgePipeline::show_captions() {
    for (const Role role : Canny::roles())
        captions_[role]->setText(captions::of_canny(role, setup(), largest_.value_or(0.0)));
    if (lines_)
        for (const Role role : {Role::Accumulator, Role::Lines})
            captions_[role]->setText(captions::text(lines_caption(role, *lines_)));
}

std::vector<Role> EdgePipeline::roles() const {
    CannySetup shown;
    shown.hough = lines_shown();
    return canny_roles(shown);
}

PictureBox* EdgePipeline::pane(Role role) const {
    const std::vector<Role> shown = roles();
    if (std::find(shown.begin(), shown.end(), role) == shown.end()) return nullptr;
    const auto found = panes_.find(role);
    return found == panes_.end() ? nullptr : found->second;
}

QString EdgePipeline::caption(Role role) const {
    const auto found = captions_.find(role);
    return found == captions_.end() ? QString() : found->second->text();
}

void EdgePipeline::start_run() {
    if (!canny_fault(setup()).empty()) return;
    if (canny_)
        canny_->resmooth(setup());
    else
        canny_ = std::make_shared<Canny>(setup(), source());
    largest_ = canny_->largest_magnitude();
    lines_ = setup_.hough ? canny_lines(*canny_) : nullptr;
    trace_lines(false);  // until the run has drawn the lines pane
    mark_curve();
    show_captions();
    const std::vector<Role>& all = Canny::roles();
    for (const Role role : roles())
        if (role != Role::Source) panes_[role]->Cls();
    edges_drawn_ = -1;
    begin_run();

    const int w = canny_->width(), h = canny_->height();
    for (const Role role : all) {
        if (role == Role::Source || stopping()) continue;
        PictureBox& target = *panes_[role];
        progress_.pass += 1;
        progress_.target = &target;
        progress_.first_row = 0;
        progress_.row = -1;
        if (role != Role::Edges) {
            progress_.last_row = float(h - 1);
            play_rows(h, [&](int row) {
                for (int x = 0; x < w; ++x)
                    target.PSet(float(x), float(row), canny_->pane_pixel(role, x, row));
            });
            continue;
        }
        // Hysteresis as it spreads from the strong pixels, a few dozen pixels at a time.
        target.PaintPicture(to_image(Picture(w, h, 0), 0xFFFFFFFF));
        const auto& spread = canny_->spread();
        const int chunks = std::max(1, int((spread.size() + SpreadChunk - 1) / SpreadChunk));
        progress_.last_row = float(chunks - 1);
        edges_drawn_ = 0;
        for (int chunk = 0; chunk < chunks && !stopping(); ++chunk) {
            const int end = std::min(int(spread.size()), (chunk + 1) * SpreadChunk);
            for (; edges_drawn_ < end; ++edges_drawn_) {
                const auto [x, y] = spread[std::size_t(edges_drawn_)];
                target.PSet(float(x), float(y), 0xFFFFFF);
            }
            progress_.row = float(chunk);
            emit row_done();
            DoEvents();
        }
    }
    if (lines_ && !stopping()) play_accumulator();
    if (lines_ && !stopping()) {
        PictureBox& target = *panes_[Role::Lines];
        progress_.pass += 1;
        progress_.target = &target;
        progress_.row = -1;
        progress_.last_row = float(h - 1);
        play_rows(h, [&](int row) {
            for (int x = 0; x < w; ++x)
                target.PSet(float(x), float(row), lines_pixel(*lines_, *canny_, x, row));
        });
        if (!stopping()) trace_lines(true);
    }

    end_run();
}

// The votes as they are cast: the edge pixels row by row of the picture, each in every column,
// the cells shown against the largest count they reach at the end.
void EdgePipeline::play_accumulator() {
    const CannyOperation::Lines& lines = *lines_;
    PictureBox& target = *panes_[Role::Accumulator];
    progress_.pass += 1;
    progress_.target = &target;
    progress_.row = -1;
    progress_.last_row = float(lines.height - 1);
    const HoughAccumulator& final_votes = lines.accumulator;
    const std::int64_t largest = final_votes.largest;
    BytePane cells(hough::Angles, final_votes.rows(), 1);
    std::tie(cells.x0, cells.x1, cells.y0, cells.y1) =
        std::tuple(0, hough::Angles - 1, 0, final_votes.rows() - 1);
    std::fill(cells.bytes.begin(), cells.bytes.end(), std::uint8_t(0));
    std::vector<std::int32_t> votes(cells.bytes.size(), 0);
    const int band = RowsPerStep(lines.height);
    play_rows(lines.height, [&](int y) {
        for (int x = 0; x < lines.width; ++x) {
            if (!lines.edges[std::size_t(y) * std::size_t(lines.width) + std::size_t(x)]) continue;
            for (int theta = 0; theta < hough::Angles; ++theta) {
                const std::size_t cell =
                    std::size_t(hough_rho(x, y, theta) + final_votes.reach) * hough::Angles +
                    std::size_t(theta);
                const std::int64_t v = ++votes[cell];
                cells.bytes[cell] = std::uint8_t((510 * v + largest) / (2 * largest));
            }
        }
        if ((y + 1) % band == 0 || y == lines.height - 1)
            target.PaintPicture(pane_images::to_image(cells, 0xFFFFFFFF));
    });
}

void EdgePipeline::after_run() {
    if (!(setup() == canny_->setup())) recompute(false);  // edited while the run went on
}

void EdgePipeline::take_source(const QImage& picture) {
    source_image_ = picture;
    source_.reset();
    // The stages of the last picture are let go of away from the event loop.
    if (canny_) let_go(std::move(canny_));
    if (!large()) {
        source_ = source();
        use_picture_size(picture.size());
        panes_[Role::Source]->PaintPicture(to_image(*source_, 0xFFFFFFFF));
        return recompute(false);
    }
    // A large picture is shown as it was given, uncopied; the stages' panes take its size with
    // their results, so that none holds a blank of it meanwhile.
    PictureBox& pane = *panes_[Role::Source];
    if (!pane.has_view() || pane.drawingArea() != picture.size())
        pane.setDrawingArea(picture.size());
    pane.ShowPicture(pane_images::to_pane_image(picture));
    recompute(false);
}

bool EdgePipeline::computed(Role role, int x, int y) const {
    if (progress_.complete) return true;
    const std::vector<Role> all = roles();
    const int pass = int(std::find(all.begin(), all.end(), role) - all.begin()) - 1;
    if (pass < progress_.pass) return true;
    if (pass > progress_.pass) return false;
    // A cell's count is whole only once every edge pixel has voted.
    if (role == Role::Accumulator) return false;
    if (role != Role::Edges) return y <= progress_.row;
    // An edge pixel is computed once the spread has reached it; a pixel it never reaches is
    // known only at the end.
    const auto& spread = canny_->spread();
    for (int i = 0; i < edges_drawn_; ++i)
        if (spread[std::size_t(i)] == std::pair(x, y)) return true;
    return false;
}

bool EdgePipeline::explain(Role role, int x, int y, Recorder& recorder) {
    if (!canny_ || role == Role::Source || !pane(role)) return false;
    if (role == Role::Accumulator || role == Role::Lines) {
        if (!lines_) return false;
        recorder.result = role == Role::Accumulator
                              ? accumulator_pixel(*lines_, x, y, &recorder)
                              : lines_pixel(*lines_, *canny_, x, y, &recorder);
    } else {
        recorder.result = canny_->pane_pixel(role, x, y, &recorder);
    }
    recorder.drawn = recorder.result != NoPixel;
    recorder.computed = recorder.drawn && computed(role, x, y);
    return true;
}
