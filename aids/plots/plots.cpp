/*
 * Shows a window's pixels as two charts in windows of their own, a profile along one row or column
 * and a histogram whose threshold marks can be dragged, and saves either as PNG or SVG. attach()
 * gives a window the two actions, which find an open chart by its object name or make one. Both
 * charts read the panes afresh at a redraw, prompted by the window's signals, with finished rows
 * going through a throttle. A dragged mark passes from the view to the histogram, waits there on a
 * timer, and is then handed to the window, whose own thresholds have the last word.
 */
#include "plots.h"

#include <QAction>
#include <QBoxLayout>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QSvgGenerator>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "aid_context.h"
#include "dialogs.h"
#include "explain_aids.h"
#include "lab.h"
#include "language.h"
#include "named_actions.h"
#include "pane_window.h"
#include "picture_box.h"
#include "placement.h"
#include "plot_data.h"
#include "safe_file.h"
#include "threshold_door.h"
#include "throttle.h"

namespace {

const QKeySequence ProfileKey(Qt::CTRL | Qt::Key_P);
const QKeySequence SaveKey(Qt::CTRL | Qt::Key_S);
// Each chart takes its constant as object name and the lookups near the end search by it, so both
// sides must keep to the same one.
constexpr const char* ProfileName = "row_profile";
constexpr const char* HistogramName = "histogram";

// A pane's colour on the chart, and for a colour picture the line style that tells the panes
// apart while the colour names the channel.
QColor colour_of(int pane_index) {
    // Seven colours, then round again: the pane at index 7 shares the grey of index 0.
    static const QColor colours[] = {
        QColor(90, 90, 90),    QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44),
        QColor(148, 103, 189), QColor(255, 127, 14), QColor(23, 190, 207)};
    return colours[pane_index % int(std::size(colours))];
}
Qt::PenStyle style_of(int pane_index) {
    // Five styles, so the pane at index 5 is solid again.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    return styles[pane_index % int(std::size(styles))];
}
// Any channel but 0 and 1 comes out blue, so callers choose the colour of a grey line themselves.
QColor channel_colour(int channel) {
    return channel == 0   ? QColor(200, 30, 30)
           : channel == 1 ? QColor(30, 150, 30)
                          : QColor(30, 60, 200);
}

// The legend has a marker for a series once the chart has that series, so call this after
// addSeries().
void hide_from_legend(QChart& chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

// The chart is made without a parent; the QChartView that is given it takes ownership.
QChart* new_chart(QWidget& owner) {
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(language::panel_font(9));
    chart->setMargins(QMargins(4, 4, 4, 4));
    Q_UNUSED(owner);
    return chart;
}

// addAxis() hands the axis to the chart, which deletes it. A series is measured against it only
// after attach_axes().
QValueAxis* new_axis(QChart& chart, Qt::Alignment where, const QString& title) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTitleFont(language::panel_font(9));
    axis->setLabelsFont(language::panel_font(8));
    chart.addAxis(axis, where);
    return axis;
}

// Ticks at round steps from 0 (0, 50 … 250 over the values), by the one rule of every axis.
void round_ticks(QValueAxis& axis, double span) {
    // Dynamic ticks are counted from the anchor, not spread evenly over the range, so an axis from
    // -4 to 259 still has them at 0, 50, 100.
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(plots::tick_interval(span));
}

// A threshold's mark stands between the last bin below it and the first past it.
double mark_at(int byte, bool from_byte) {
    // Bins are centred on their values, so the border between two lies at a half. For byte 100 the
    // mark stands at 99.5 when 100 is the first value past the threshold, and at 100.5 when it is
    // the last one below.
    return from_byte ? byte - 0.5 : byte + 0.5;
}

// The series and both axes must already be in the same chart, so this comes after addSeries() and
// addAxis().
void attach_axes(QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
    series->attachAxis(x);
    series->attachAxis(y);
}

QPushButton* save_button(QWidget& owner) {
    auto* button = new QPushButton(QCoreApplication::translate("plots", "&Save…"), &owner);
    // A button holds one shortcut, and the ampersand in its text has already set one; this line
    // must follow the text to replace it.
    button->setShortcut(SaveKey);
    button->setToolTip(QCoreApplication::translate("plots", "Save the plot as a PNG or SVG file"));
    return button;
}

// Asks where a plot goes (titled `title`), saves it as PNG or SVG, and says that it did or why
// not: the row profile's and the histogram's Save….
void save_asking(QWidget& plot, QChartView& view, Dialogs& dialogs, const QString& title,
                 const QString& suggested, const QString& filter, const QString& saved) {
    const QString path = dialogs.save_file(&plot, title, suggested, filter);
    // No path means no file was chosen: nothing is written and nothing is said.
    if (path.isEmpty()) return;
    QString error;
    if (!plots::save_chart(view, path, &error))
        dialogs.error(&plot, error);
    else
        dialogs.tell(&plot, saved.arg(path));
}

}  // namespace

// --- Row profile ---------------------------------------------------------------------------

RowProfile::RowProfile(PaneWindow& window, Dialogs& dialogs)
    : QWidget(&window, Qt::Window),
      window_(window),
      dialogs_(dialogs),
      follow_run_(new Throttle(this, [this] { redraw(); })) {
    setObjectName(QLatin1String(ProfileName));
    // Closing deletes the chart, so a pointer to it must not be kept past a close; the action
    // looks it up by name at each use.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(
        tr("Row profile: %1").arg(QCoreApplication::translate("operations", window.title())));
    setFont(language::panel_font());
    language::orient(*this);

    chart_ = new_chart(*this);
    along_ = new_axis(*chart_, Qt::AlignBottom, tr("column"));
    values_ = new_axis(*chart_, Qt::AlignLeft, tr("value"));
    // Fixed to the range of a byte, so the curves keep their scale from one redraw to the next.
    values_->setRange(0, 255);
    round_ticks(*values_, 255);
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    // A focused view would take the arrow keys for its own scrolling before keyPressEvent() below
    // could see them.
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setMinimumSize(620, 380);
    view_->setAccessibleName(tr("Row profile chart"));

    columns_ = new QCheckBox(tr("&Column profile instead of a row"), this);
    where_ = new QLabel(this);
    QPushButton* save = save_button(*this);
    auto* keys = new QLabel(tr("Arrow keys: another row or column, and the pixel along it"), this);
    keys->setEnabled(false);

    auto* controls = new QHBoxLayout;
    controls->addWidget(columns_);
    controls->addStretch(1);
    controls->addWidget(where_);
    controls->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(controls);
    layout->addWidget(keys);

    // The same pixel, its column now the line: line and mark trade places.
    connect(columns_, &QCheckBox::toggled, this, [this] {
        // Row 40 with its mark at 120 becomes column 120 with its mark at 40. The box has changed
        // before this runs, so redraw() already reads the new direction.
        std::swap(line_, mark_);
        redraw();
    });
    connect(save, &QPushButton::clicked, this, &RowProfile::save_dialog);
    // A redraw rebuilds all series and may ask the window about many single pixels, so a finished
    // row merely asks the throttle for one, while the signals below redraw at once.
    connect(&window_, &PaneWindow::row_done, this, [this] { follow_run_->ask(); });
    for (auto signal : {&PaneWindow::run_ended, &PaneWindow::redrawn, &PaneWindow::panes_changed,
                        &PaneWindow::run_started})
        connect(&window_, signal, this, [this] { redraw(); });
    // The box starts unchecked, so the line is a row, taken from the height, and the mark a
    // column. A source 300 wide and 200 high starts at row 100, pixel 150. Both must be set before
    // the first redraw, which reads them.
    line_ = int(window_.pane(Role::Source)->ScaleHeight()) / 2;
    mark_ = int(window_.pane(Role::Source)->ScaleWidth()) / 2;
    redraw();
    resize(sizeHint());
}

RowProfile::~RowProfile() = default;

bool RowProfile::columns() const {
    return columns_->isChecked();
}

void RowProfile::set_columns(bool columns) {
    // The box does the work: a change sends toggled, which swaps line and mark and redraws;
    // setting the state it already has sends nothing.
    columns_->setChecked(columns);
}

// Takes a pixel in picture coordinates, x then y, and splits it into the line to show and the
// place along it according to the direction chosen.
void RowProfile::follow(QPoint pixel) {
    const int line = columns() ? pixel.x() : pixel.y();
    const int mark = columns() ? pixel.y() : pixel.x();
    if (line == line_ && mark == mark_) return;
    const bool same_line = line == line_;
    line_ = line;
    mark_ = mark;
    // The values along the line are the same, so moving the mark is enough and no pane is read
    // again.
    if (same_line && mark_line_) {
        mark_line_->replace({QPointF(mark_, 0), QPointF(mark_, 255)});
        show_where();
        return;
    }
    redraw();
}

void RowProfile::redraw() {
    const PictureBox* source = window_.pane(Role::Source);
    const int width = int(source->ScaleWidth()), height = int(source->ScaleHeight());
    const int length = columns() ? height : width, across = columns() ? width : height;
    // The source may have shrunk since the last redraw, or a key may have stepped the line over
    // the edge: row 200 of a picture 150 high becomes 149. The bounds need a source of at least
    // one pixel each way.
    line_ = std::clamp(line_, 0, across - 1);
    mark_ = std::clamp(mark_, 0, length - 1);

    // This deletes the series, so lines_ is emptied with it, and mark_line_ must not be used until
    // it is made again below.
    chart_->removeAllSeries();
    lines_.clear();
    const std::vector<plots::ProfileLine> profile = plots::profile_of(window_, line_, columns());
    std::vector<Role> order;
    for (const plots::ProfileLine& line : profile) {
        if (std::find(order.begin(), order.end(), line.role) == order.end())
            order.push_back(line.role);
        // The index is the pane's place among those that gave a line, so the three channels of one
        // pane share an index, and with it a line style.
        const int index = int(std::find(order.begin(), order.end(), line.role) - order.begin());
        auto* series = new QLineSeries;
        const QString caption = window_.caption(line.role);
        series->setName(line.channel < 0
                            ? caption
                            : tr("%1, %2").arg(caption, language::channel_name(line.channel)));
        QPen pen(line.channel < 0 ? colour_of(index) : channel_colour(line.channel));
        pen.setWidthF(line.role == Role::Source ? 2.0 : 1.5);
        if (line.channel >= 0) pen.setStyle(style_of(index));
        series->setPen(pen);
        QList<QPointF> points;
        // The test is for a value being there, so a 0 is still drawn. Positions are kept as x:
        // none, 7, none, 9 gives the points (1, 7) and (3, 9).
        for (int i = 0; i < int(line.values.size()); ++i)
            if (line.values[std::size_t(i)])
                points.append(QPointF(i, *line.values[std::size_t(i)]));
        series->replace(points);
        chart_->addSeries(series);
        attach_axes(series, along_, values_);
        lines_.push_back(series);
    }
    mark_line_ = new QLineSeries;
    mark_line_->setName(tr("pixel"));
    mark_line_->setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    mark_line_->append(mark_, 0);
    mark_line_->append(mark_, 255);
    chart_->addSeries(mark_line_);
    attach_axes(mark_line_, along_, values_);
    hide_from_legend(*chart_, mark_line_);

    // Positions run from 0 to length - 1, so a row of 256 pixels has an axis to 255, with a tick
    // at each 50.
    along_->setRange(0, length - 1);
    round_ticks(*along_, length - 1);
    along_->setTitleText(columns() ? tr("row") : tr("column"));
    chart_->setTitle(columns() ? tr("Column %1").arg(language::number(line_))
                               : tr("Row %1").arg(language::number(line_)));
    show_where();
}

void RowProfile::show_where() {
    // language::point() is given x first: line_ is the x of a column profile but the y of a row
    // profile, hence the exchanged arguments.
    where_->setText(
        columns()
            ? tr("column %1, pixel %2").arg(language::number(line_), language::point(line_, mark_))
            : tr("row %1, pixel %2").arg(language::number(line_), language::point(mark_, line_)));
    view_->setAccessibleDescription(language::without_embeddings(where_->text()));
}

void RowProfile::keyPressEvent(QKeyEvent* event) {
    // Each key sets one of two steps: across goes to another line, along moves the mark. Which one
    // depends on the direction shown, so that Up and Down change the pixel's y in both, and Left
    // and Right its x.
    int across = 0, along = 0;
    switch (event->key()) {
        case Qt::Key_Up:
            (columns() ? along : across) = -1;
            break;
        case Qt::Key_Down:
            (columns() ? along : across) = 1;
            break;
        // In Persian the two sideways keys trade signs: Left goes to the next higher column and
        // Right to the next lower.
        case Qt::Key_Left:
            (columns() ? across : along) = language::persian() ? 1 : -1;
            break;
        case Qt::Key_Right:
            (columns() ? across : along) = language::persian() ? -1 : 1;
            break;
        case Qt::Key_Escape:
            close();
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    const QPoint now = columns() ? QPoint(line_, mark_) : QPoint(mark_, line_);
    follow(columns() ? now + QPoint(across, along) : now + QPoint(along, across));
}

bool RowProfile::save(const QString& path, QString* error) {
    return plots::save_chart(*view_, path, error);
}

void RowProfile::save_dialog() {
    save_asking(*this, *view_, dialogs_, tr("Save the profile"),
                QStringLiteral("%1-profile.png").arg(QLatin1String(window_.key())),
                tr("PNG picture (*.png);;SVG drawing (*.svg)"), tr("Saved %1"));
}

// --- Histogram -----------------------------------------------------------------------------

// The chart view that lets a threshold mark be taken by the mouse and moved.
class Histogram::View : public QChartView {
public:
    View(QChart* chart, Histogram& owner) : QChartView(chart, &owner), owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        dragged_ = -1;
        const auto& marks = owner_.marks_;
        // Marks are upright, so only the distance in x counts, up to 6 pixels either side. The
        // search goes on after a hit: of two marks at 100 and 104, a press at 102 takes the later
        // one.
        for (int i = 0; i < int(marks.size()); ++i) {
            const QPointF at =
                chart()->mapToPosition(marks[std::size_t(i)]->at(0), marks[std::size_t(i)]);
            if (std::abs(at.x() - event->position().x()) <= 6) dragged_ = i;
        }
        // A press that takes a mark is kept from the chart view's own handling.
        if (dragged_ < 0) QChartView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (dragged_ < 0) {
            // The pointer tells where a mark can be taken.
            bool near = false;
            for (QLineSeries* mark : owner_.marks_)
                near |= std::abs(chart()->mapToPosition(mark->at(0), mark).x() -
                                 event->position().x()) <= 6;
            setCursor(near ? Qt::SizeHorCursor : Qt::ArrowCursor);
            QChartView::mouseMoveEvent(event);
            return;
        }
        if (dragged_ >= int(owner_.marks_.size())) {  // the window took its threshold away
            dragged_ = -1;
            return;
        }
        const QPointF value =
            chart()->mapToValue(event->position(), owner_.marks_[std::size_t(dragged_)]);
        // The axis reaches from -4 to 259 and the pointer may leave the chart, so the value is
        // held to a byte before rounding: 258.7 gives 255 and 99.6 gives 100.
        owner_.move_mark(dragged_, int(std::lround(std::clamp(value.x(), 0.0, 255.0))));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool dropped = dragged_ >= 0;
        // Cleared before drop_mark(), so no mark counts as held while the window recomputes and
        // the marks are made anew.
        dragged_ = -1;
        if (dropped) owner_.drop_mark();  // may draw the chart anew
        QChartView::mouseReleaseEvent(event);
    }

private:
    Histogram& owner_;
    // Index in the owner's marks_ of the mark held, -1 for none. A redraw during a drag replaces
    // the series, so a pointer to one would not last, while the index still names the same place
    // in the list.
    int dragged_ = -1;
};

Histogram::Histogram(PaneWindow& window, Dialogs& dialogs, Role role)
    : QWidget(&window, Qt::Window),
      window_(window),
      dialogs_(dialogs),
      role_(role),
      follow_run_(new Throttle(this, [this] { redraw(); })),
      drag_apply_(new QTimer(this)) {
    setObjectName(QLatin1String(HistogramName));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(language::panel_font());
    language::orient(*this);

    chart_ = new_chart(*this);
    along_ = new_axis(*chart_, Qt::AlignBottom, tr("value"));
    // The values 0 … 255 with a little room on each side, so that the 255 bar stands clear of
    // the frame; ticks at 0, 50 … 250.
    along_->setRange(-4, 259);
    round_ticks(*along_, 255);
    counts_ = new_axis(*chart_, Qt::AlignLeft, tr("pixels"));
    variance_ = new_axis(*chart_, Qt::AlignRight, tr("between-class variance"));
    variance_->setLabelFormat(QStringLiteral("%.0f"));
    view_ = new View(chart_, *this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setMinimumSize(620, 360);
    view_->setAccessibleName(tr("Histogram chart"));
    view_->setMouseTracking(true);

    pane_box_ = new QComboBox(this);
    auto* pane_label = new QLabel(tr("&Pane:"), this);
    pane_label->setBuddy(pane_box_);
    QPushButton* save = save_button(*this);
    auto* controls = new QHBoxLayout;
    controls->addWidget(pane_label);
    controls->addWidget(pane_box_);
    controls->addStretch(1);
    controls->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(controls);

    connect(pane_box_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means that no item is chosen, so there is no role to read. Otherwise the
        // item's data is the role as a number, as follow_panes() stored it.
        if (index >= 0) set_role(Role(pane_box_->itemData(index).toInt()));
    });
    connect(save, &QPushButton::clicked, this, &Histogram::save_dialog);
    connect(&window_, &PaneWindow::row_done, this, [this] { follow_run_->ask(); });
    for (auto signal : {&PaneWindow::run_ended, &PaneWindow::redrawn})
        connect(&window_, signal, this, [this] { redraw(); });
    // The lab lays out its new panes before it shows their pictures and says it redrew them: the
    // list follows at once, the bins once the pictures are in, so that they are counted once.
    connect(&window_, &PaneWindow::panes_changed, this, [this] {
        follow_panes();
        // Any redraw lowers this flag, so if the window reports its pictures before the queued
        // call runs, that call does nothing; if it doesn't, the call draws the bins itself. The
        // call is tied to this chart and is dropped if the chart is deleted first.
        stale_ = true;
        QTimer::singleShot(0, this, [this] {
            if (stale_) redraw();
        });
    });
    // A drag's moves are handed to the window at most once an interval, each recompute of the
    // window taking the latest; letting go hands it the last at once.
    drag_apply_->setSingleShot(true);
    drag_apply_->setInterval(Throttle::IntervalMs);
    connect(drag_apply_, &QTimer::timeout, this, &Histogram::apply_drag);
    follow_panes();
    // This makes the first drawing, so the axes, the view and the pane box must all exist by now.
    set_role(role);
    resize(sizeHint());
}

Histogram::~Histogram() = default;

QChartView& Histogram::view() {
    return *view_;
}

void Histogram::set_role(Role role) {
    // The role asked for may not be the one taken: a pane that the window lacks is replaced by one
    // it has.
    role_ = plots::histogram_role(window_, role);
    follow_panes();
    redraw();
}

// Brings role_ and the pane box into step with the window's present panes without drawing. Both
// set_role() and redraw() rely on it, so a pane that has gone is replaced before its picture is
// read.
void Histogram::follow_panes() {
    role_ = plots::histogram_role(window_, role_);
    std::vector<std::pair<QString, int>> wanted;
    for (const Role r : window_.roles())
        if (r != Role::Direction) wanted.emplace_back(window_.caption(r), int(r));
    std::vector<std::pair<QString, int>> listed;
    for (int i = 0; i < pane_box_->count(); ++i)
        listed.emplace_back(pane_box_->itemText(i), pane_box_->itemData(i).toInt());
    // Clearing, filling and choosing can each send currentIndexChanged, which would lead back
    // through set_role() to here and to a needless redraw.
    const QSignalBlocker quiet(pane_box_);
    // Captions are compared as well as roles, so a renamed pane also renews the list, while an
    // unchanged list is left alone.
    if (listed != wanted) {
        pane_box_->clear();
        for (const auto& [caption, r] : wanted) pane_box_->addItem(caption, r);
    }
    pane_box_->setCurrentIndex(pane_box_->findData(int(role_)));
}

void Histogram::redraw() {
    // Whatever the window changed, the pane drawn is one it has now.
    follow_panes();
    stale_ = false;
    const PictureBox* pane = window_.pane(role_);
    // Returns before anything is removed, so the chart keeps its last drawing.
    if (!pane) return;
    setWindowTitle(tr("Histogram: %1 · %2")
                       .arg(window_.caption(role_),
                            QCoreApplication::translate("operations", window_.title())));
    chart_->setTitle(window_.caption(role_));
    // The series are deleted here, so the lists that point to them are emptied at once.
    // marks_from_byte_ runs parallel to marks_ and must be emptied and filled along with it.
    chart_->removeAllSeries();
    bins_.clear();
    marks_.clear();
    marks_from_byte_.clear();
    const QImage image = pane->image();
    // Judged by the pane shown, not by the source as in the row profile: a pane whose picture
    // happens to be all grey gets one curve even beside a colour source.
    const bool grey = image.allGray();
    // Starts at 1, not 0, so that the logarithm below has a positive number even when no pixel has
    // been counted.
    int highest = 1;
    for (int c = 0; c < (grey ? 1 : 3); ++c) {
        const auto counts = plots::histogram_counts(window_, role_, c);
        auto* series = new QLineSeries;
        series->setName(grey ? tr("pixels of each value") : language::channel_name(c));
        series->setPen(QPen(grey ? QColor(60, 60, 60) : channel_colour(c), 1.2));
        // A step for each bin, centred on its value, so that every value has its own width.
        QList<QPointF> points;
        for (int v = 0; v < 256; ++v) {
            // Two points a bin: 40 pixels of value 7 give (6.5, 40) and (7.5, 40). The next bin
            // also begins at 7.5, so the line between them is an upright step.
            points.append(QPointF(v - 0.5, counts[std::size_t(v)]));
            points.append(QPointF(v + 0.5, counts[std::size_t(v)]));
            highest = std::max(highest, counts[std::size_t(v)]);
        }
        series->replace(points);
        chart_->addSeries(series);
        attach_axes(series, along_, counts_);
        bins_.push_back(series);
    }
    // The largest bin, up to a round figure: a pane mostly black has one tall bin at 0.
    const double step = std::pow(10.0, std::floor(std::log10(double(highest))));
    // With a highest bin of 34567 the step is 10000 and the axis ends at 40000; a highest of 3000
    // stays 3000. This must come before the marks, since place_mark() takes their height from this
    // axis.
    counts_->setRange(0, std::ceil(highest / step) * step);
    round_ticks(*counts_, counts_->max());
    // Only a window that offers the door has thresholds to mark.
    const auto* door = dynamic_cast<const ThresholdDoor*>(&window_);
    const auto thresholds =
        door ? door->thresholds(role_) : std::vector<ThresholdDoor::Threshold>{};
    for (const ThresholdDoor::Threshold& t : thresholds) {
        auto* mark = new QLineSeries;
        mark->setPen(QPen(QColor(220, 120, 0), 2, Qt::DashLine));
        // The mark is added empty and gets its two points from place_mark(), which looks up both
        // lists by index, so both are filled first.
        chart_->addSeries(mark);
        attach_axes(mark, along_, counts_);
        marks_.push_back(mark);
        marks_from_byte_.push_back(t.from_byte);
        // A mark being dragged stays under the pointer until the window has its byte.
        const int i = int(marks_.size()) - 1;
        // Only the position follows the drag; the name set next still gives the byte that the
        // window has.
        place_mark(i, dragging_ && dragging_->first == i ? dragging_->second : t.byte);
        mark->setName(tr("%1 = %2").arg(t.name, language::number(t.byte)));
    }
    view_->setToolTip(thresholds.empty() ? QString() : tr("Drag a threshold's mark to move it"));
    // Otsu's way: the between-class variance w0·w1·(μ0 − μ1)² of each T over the strongest
    // channel's counts, on an axis of its own, its largest marked.
    const bool otsu = door && door->chosen_by_otsu(role_);
    if (otsu) {
        // Channel -1 makes one histogram of the three channels, whatever number of curves is drawn
        // above.
        const auto counts = plots::histogram_counts(window_, role_, -1);
        std::array<std::uint64_t, 256> histogram{};
        for (int v = 0; v < 256; ++v)
            histogram[std::size_t(v)] = std::uint64_t(counts[std::size_t(v)]);
        const auto variance = kernels::between_class_variance(histogram);
        const int best = kernels::otsu_threshold(histogram);
        const double largest = *std::max_element(variance.begin(), variance.end());
        auto* curve = new QLineSeries;
        curve->setName(tr("w0·w1·(μ0 − μ1)² of each T"));
        curve->setPen(QPen(QColor(40, 110, 200), 1.6));
        // A threshold T is drawn on the border below its own bin, so the variance for T = 100
        // stands at 99.5; the peak below is placed by the same rule.
        for (int t = 1; t < 256; ++t) curve->append(t - 0.5, variance[std::size_t(t)]);
        chart_->addSeries(curve);
        // Five percent of room keeps the peak clear of the top. When all variances are 0 the axis
        // ends at 1, as a range from 0 to 0 would have no height.
        variance_->setRange(0, largest > 0 ? largest * 1.05 : 1);
        round_ticks(*variance_, variance_->max());
        attach_axes(curve, along_, variance_);
        auto* peak = new QScatterSeries;
        peak->setName(tr("its largest, at T = %1").arg(language::number(best)));
        peak->setColor(QColor(40, 110, 200));
        peak->setMarkerSize(9);
        peak->append(best - 0.5, variance[std::size_t(best)]);
        chart_->addSeries(peak);
        attach_axes(peak, along_, variance_);
    }
    // The axis stays in the chart through each redraw, so it has to be hidden when there is no
    // curve to measure.
    variance_->setVisible(otsu);
}

bool Histogram::drag(int index, int byte) {
    // An index means the same threshold here and in the window, because redraw() makes the marks
    // in the order in which the window lists its thresholds for this role.
    if (index < 0 || index >= int(marks_.size())) return false;
    auto* door = dynamic_cast<ThresholdDoor*>(&window_);
    return door && door->move_threshold(role_, index, byte);  // the window redraws, and this
}

// The index must be valid in both lists; callers check it or have just added the mark. The mark
// reaches from 0 to the top of the counts axis as it is now.
void Histogram::place_mark(int index, int byte) {
    const double at = mark_at(byte, marks_from_byte_[std::size_t(index)]);
    marks_[std::size_t(index)]->replace({QPointF(at, 0), QPointF(at, counts_->max())});
}

void Histogram::move_mark(int index, int byte) {
    if (index < 0 || index >= int(marks_.size())) return;
    // A new threshold recomputes the window: moves come faster than that, so only the latest
    // is handed on, once an interval.
    dragging_ = std::pair(index, byte);
    place_mark(index, byte);
    // A running timer is left to run: starting it again at each move would put the window's update
    // off for as long as the pointer kept moving.
    if (!drag_apply_->isActive()) drag_apply_->start();
}

void Histogram::drop_mark() {
    // Stopped first, so the last byte is handed over now and not a second time by the timer. If no
    // move is waiting, as after a plain click on a mark, apply_drag() returns at once.
    drag_apply_->stop();
    apply_drag();
}

void Histogram::apply_drag() {
    if (!dragging_) return;
    // The pair is copied, so it outlives the reset. The reset must come before drag(), which can
    // make the window redraw this chart: redraw() would otherwise put the mark at the dragged byte
    // instead of the window's.
    const auto [index, byte] = *dragging_;
    dragging_.reset();
    drag(index, byte);
    // Where the window took another byte (low kept below high), or none (a run going on), the
    // mark shows the window's.
    const auto* door = dynamic_cast<const ThresholdDoor*>(&window_);
    const auto now = door ? door->thresholds(role_) : std::vector<ThresholdDoor::Threshold>{};
    // drag() may have rebuilt the marks or changed the thresholds, so the index is checked against
    // both lists again.
    if (index >= int(now.size()) || index >= int(marks_.size())) return;
    const ThresholdDoor::Threshold& t = now[std::size_t(index)];
    place_mark(index, t.byte);
    marks_[std::size_t(index)]->setName(tr("%1 = %2").arg(t.name, language::number(t.byte)));
}

bool Histogram::save(const QString& path, QString* error) {
    return plots::save_chart(*view_, path, error);
}

void Histogram::save_dialog() {
    save_asking(
        *this, *view_, dialogs_, tr("Save the histogram"),
        QStringLiteral("%1-%2-histogram.png").arg(QLatin1String(window_.key()), role_key(role_)),
        tr("PNG picture (*.png);;SVG drawing (*.svg)"), tr("Saved %1"));
}

// --- Attaching -----------------------------------------------------------------------------

namespace plots {

// The charts are windows of their own but have the pane window as parent, so they are found among
// its direct children. The result is null when none is open.
RowProfile* profile_of(const PaneWindow& window) {
    return window.findChild<RowProfile*>(QLatin1String(ProfileName), Qt::FindDirectChildrenOnly);
}

Histogram* histogram_of(const PaneWindow& window) {
    return window.findChild<Histogram*>(QLatin1String(HistogramName), Qt::FindDirectChildrenOnly);
}

// The actions keep references to the explanation aids and the dialogs from the context, so both
// must live as long as the window can trigger them.
void attach(PaneWindow& window, const AidContext& context) {
    ExplainAids& aids = context.explanation;
    Dialogs& dialogs = context.dialogs;
    auto* profile = new QAction(QCoreApplication::translate("plots", "Row profile"), &window);
    profile->setShortcut(ProfileKey);
    profile->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(profile, &QAction::triggered, &window, [&window, &aids, &dialogs] {
        RowProfile* shown = profile_of(window);
        if (!shown) {
            shown = new RowProfile(window, dialogs);
            // A new chart starts at the pixel being explained, if there is one; a chart already
            // open has kept up through the shown signal connected below.
            if (aids.pane()) shown->follow(aids.pixel());
            // Placed only when it is made, so an open chart stays where the user has moved it.
            placement::beside(*shown, window, language::direction());
        }
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    window.addAction(profile);
    QObject::connect(&aids, &ExplainAids::shown, &window,
                     [&window](const PictureBox* pane, QPoint pixel) {
                         // Without a pane no pixel is being explained, and the chart stays at its
                         // last one.
                         if (RowProfile* shown = profile_of(window); shown && pane)
                             shown->follow(pixel);
                     });

    auto* histogram = new QAction(QCoreApplication::translate("plots", "Histogram"), &window);
    named_actions::mark_per_pane(*histogram);  // a pane's own menu says which pane
    QObject::connect(histogram, &QAction::triggered, &window, [&window, &dialogs, histogram] {
        std::optional<Role> role;
        if (histogram->data().isValid()) role = Role(histogram->data().toInt());
        // The role is good for one use: left in place, it would also decide the next trigger that
        // names no pane.
        histogram->setData({});
        for (const Role r : window.roles()) {
            if (role) break;
            const PictureBox* pane = window.pane(r);
            // With no pane named, the one under the mouse pointer is taken.
            if (pane->rect().contains(pane->mapFromGlobal(QCursor::pos()))) role = r;
        }
        // With the pointer over no pane, G is taken, or else the window's last role; this needs at
        // least one role in the list.
        if (!role) role = window.pane(Role::G) ? Role::G : window.roles().back();
        Histogram* shown = histogram_of(window);
        if (shown) {
            shown->set_role(*role);
        } else {
            shown = new Histogram(window, dialogs, *role);
            placement::beside(*shown, window, language::direction());
        }
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    window.addAction(histogram);
}

bool save_chart(QChartView& view, const QString& path, QString* error) {
    // Drawn in memory, then written whole beside the name and moved into place.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool written = false;
    // The ending decides the format, in capitals or not: plot.SVG gets a drawing, and any other
    // name, even plot.jpg, gets PNG data.
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(view.size());
        // The view box has the widget's own size, so one unit of the drawing is one pixel of the
        // view.
        svg.setViewBox(QRect(QPoint(), view.size()));
        svg.setTitle(view.chart()->title());
        QPainter painter;
        written = painter.begin(&svg);
        if (written) {
            view.render(&painter);
            // Ending the painter completes the SVG text, so it has to happen before the bytes are
            // written out below.
            painter.end();
        }
    } else {
        written = view.grab().save(&buffer, "PNG");
    }
    QString reason;
    // A failed drawing stops the test before the write, so whatever already has that name is left
    // untouched.
    if (!written || !safe_file::write(path, bytes, &reason)) {
        // The error text is optional. Its reason comes from the file write if the drawing
        // succeeded, otherwise from the buffer.
        if (error)
            *error = QCoreApplication::translate("plots", "cannot write %1: %2")
                         .arg(path, written ? reason : buffer.errorString());
        return false;
    }
    return true;
}

}  // namespace plots
