/*
 * Handles what surrounds a window's own drawing passes: starting, pausing and ending a run,
 * switching between two forms of the source picture, and computing results off the event loop.
 * Button presses go through run_, and a subclass draws between begin_run() and end_run(), where
 * play_rows() serves events so that a press can stop it. compute_away() works on worker_ and
 * queues the result back to the window's thread, where the panes are updated. Large leftovers go
 * to let_go(), whose own thread frees them. use_buttons() has to come before run(), and
 * use_picture_size() before zoom().
 */
#include "lab_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "pane_zoom.h"
#include "picture_box.h"

#include "runtime.h"

LabWindow::LabWindow(QWidget* parent)
    : PaneWindow(parent), fit_box_(new QCheckBox(tr("&Fit to 226 × 226"), this)) {
    fit_box_->setToolTip(
        tr("Work on the picture's centred square, shrunk to 226 × 226 as the four designed "
           "windows show it, rather than on the whole picture at its own size."));
    connect(fit_box_, &QCheckBox::toggled, this, &LabWindow::set_fitted);
}

void LabWindow::add_panes(const std::vector<Role>& roles) {
    for (const Role role : roles) {
        auto* pane = new PictureBox(this);
        pane->resize(PaneSide, PaneSide);
        pane->setScaleMode(PictureBox::Pixels);
        pane->setAutoRedraw(true);
        pane->setObjectName(role_key(role));
        // Each role is expected once: a repeat would replace the map's entry while the earlier
        // pane stayed a child of the window.
        panes_[role] = pane;
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        captions_[role] = label;
    }
}

struct LabWindow::LettingGo {
    std::mutex lock;
    std::condition_variable woken;
    std::vector<std::shared_ptr<const void>> held;
    bool ending = false;
    // Declared last, since members are initialised in order and the thread uses all the others as
    // soon as it starts.
    std::thread thread{[this] {
        std::unique_lock locked(lock);
        for (;;) {
            woken.wait(locked, [this] { return ending || !held.empty(); });
            // Checked instead of `ending`, so that whatever is still held at shutdown is released
            // before the thread returns.
            if (held.empty()) return;
            auto now = std::move(held);
            held.clear();
            // The release runs unlocked; otherwise let_go() would block the event loop for as long
            // as the memory takes to free.
            locked.unlock();
            now.clear();
            locked.lock();
        }
    }};
    ~LettingGo() {
        {
            const std::lock_guard locked(lock);
            // Set under the lock, so that it cannot fall between the thread's check and its wait,
            // where the notification would be lost.
            ending = true;
        }
        woken.notify_one();
        thread.join();
    }
};

LabWindow::~LabWindow() {
    // A std::thread destroyed while joinable ends the program, and the worker still posts to this
    // object.
    if (worker_.joinable()) worker_.join();
    letting_go_.reset();  // once all it holds is let go
}

bool LabWindow::merged_into_computation() {
    // The worker stays joinable after its work returns, until the queued result joins it, so an
    // edit in between is merged too.
    if (!worker_.joinable()) return false;
    again_ = true;
    return true;
}

void LabWindow::compute_away(const QString& busy, std::function<Shows()> work,
                             std::function<void()> again) {
    if (merged_into_computation()) return;
    again_ = false;
    resting_title_ = windowTitle();
    setWindowTitle(busy);
    worker_ = std::thread([this, work = std::move(work), again = std::move(again)]() mutable {
        // What the work held (the last result's arithmetic, handed to it) goes here, off the
        // event loop, before the result is shown.
        auto shows = std::make_shared<Shows>(work());
        work = {};
        QMetaObject::invokeMethod(
            this,
            [this, shows, again] {
                // Joined first: this makes computing() false, so that again() below can start a
                // new computation instead of merging into this one.
                worker_.join();
                setWindowTitle(resting_title_);
                if (!running()) (*shows)();
                // What is left of the work once its panes hold the result, or all of it where a
                // run has begun.
                let_go(std::make_shared<Shows>(std::move(*shows)));
                if (!running() && again_) again();
            },
            Qt::QueuedConnection);
    });
}

void LabWindow::let_go(std::shared_ptr<const void> held) {
    if (!letting_go_) letting_go_ = std::make_unique<LettingGo>();
    {
        const std::lock_guard locked(letting_go_->lock);
        // Moved in, so that this function keeps no reference that could make the window's thread
        // the one to free the memory.
        letting_go_->held.push_back(std::move(held));
    }
    letting_go_->woken.notify_one();
}

void LabWindow::use_picture_size(const QSize& size, const std::map<Role, QSize>& own) {
    if (!zoom_) zoom_ = new PaneZoom(*this);
    // Every pane, shown or not: one the setup shows later has its size too. The view is fitted
    // again only where the size changes.
    for (const auto& [role, box] : panes_) {
        const auto found = own.find(role);
        const QSize wanted = found == own.end() ? size : found->second;
        if (!box->has_view() || box->drawingArea() != wanted) box->setDrawingArea(wanted);
    }
}

void LabWindow::play_rows(int height, const std::function<void(int row)>& draw) {
    const int band = RowsPerStep(height);
    // With 10 rows and a band of 4, the steps draw rows 0–3, 4–7 and 8–9, and progress_.row reads
    // 3, 7 and 9. A stop is noticed only between bands, after DoEvents() has let the press
    // through.
    for (int y = 0; y < height && !stopping(); y += band) {
        const int end = std::min(height, y + band);
        for (int row = y; row < end; ++row) draw(row);
        progress_.row = float(end - 1);
        emit row_done();
        DoEvents();
    }
}

void LabWindow::showEvent(QShowEvent* event) {
    PaneWindow::showEvent(event);
    // Spontaneous events come from the window system, such as a restore from minimised; they must
    // not undo a size the user chose.
    if (sized_to_screen_ || event->spontaneous()) return;
    sized_to_screen_ = true;
    const QScreen* shown_on = screen();
    if (!shown_on) return;
    const QRect room = shown_on->availableGeometry();
    // A title bar and borders, where the window manager's are not known yet.
    const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(8, 40));
    // For a room of 1024 × 768 and the least frame, 8 × 40, this gives 1016 × 728, unless the
    // minimum size is larger.
    const QSize size = (room.size() - frame).expandedTo(minimumSize());
    resize(size);
    move(room.topLeft());
}

void LabWindow::resizeEvent(QResizeEvent* event) {
    PaneWindow::resizeEvent(event);
    place();
}

void LabWindow::set_fitted(bool on) {
    if (fit_box_->isChecked() != on) fit_box_->setChecked(on);  // comes back here
    // After setChecked() above, the nested call has already switched the source, so the outer call
    // ends here and the picture is set once.
    if (fitted_ == on) return;
    fitted_ = on;
    if (!whole_source_.isNull()) set_source(fitted_ ? fitted_source_ : whole_source_);
}

void LabWindow::set_sources(const QImage& fitted, const QImage& whole) {
    fitted_source_ = fitted;
    whole_source_ = whole.isNull() ? fitted : whole;
    set_source(fitted_ ? fitted_source_ : whole_source_);
}

void LabWindow::add_run_and_back(QBoxLayout* column, QWidget* parent) {
    auto* buttons = new QHBoxLayout;
    auto* run = new QPushButton(tr("Run"), parent);
    auto* back = new QPushButton(tr("Back"), parent);
    buttons->addWidget(run);
    buttons->addWidget(back);
    column->addLayout(buttons);
    use_buttons(run, back);
}

void LabWindow::use_buttons(QPushButton* run, QPushButton* back) {
    run_button_ = run;
    run_.use(run, {tr("Run"), tr("Pause"), tr("Resume")});
    on_click(run, &LabWindow::Run_Click);
    on_click(back, &LabWindow::Back_Click);
}

void LabWindow::run() {
    // Goes through the button, so that a start from code takes the same path as a press.
    run_button_->click();
}

void LabWindow::Run_Click() {
    if (run_.running())
        toggle_pause();
    else
        start_run();
}

void LabWindow::begin_run() {
    run_.begin();
    emit run_started();
}

void LabWindow::end_run() {
    run_.end();
    emit run_ended();
    // run_ended has gone out by now; then one of three follow-ups is for run_ to choose: leaving,
    // taking a new source, or after_run().
    run_.then([this] { leave(); }, [this](const QImage& picture) { take_source(picture); },
              [this] { after_run(); });
}

void LabWindow::toggle_pause() {
    if (run_.toggle_pause()) emit pause_toggled();
}

void LabWindow::Back_Click() {
    if (run_.back()) leave();
}

void LabWindow::closeEvent(QCloseEvent* event) {
    // The frame goes back where the learner came from, as Back does; only the designed windows'
    // frames end the program.
    event->ignore();
    Dispatch([this] { Back_Click(); });
}

void LabWindow::leave() {
    Unload();
    emit left();
}

void LabWindow::set_source(const QImage& picture) {
    // A picture refused here is not taken now; end_run() gives run_ the callback through which a
    // source reaches take_source() later.
    if (run_.offer_source(picture)) take_source(picture);
}
