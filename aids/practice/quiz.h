#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "questions.h"

class ExplainPanel;
class HarrisCellsView;
class PaneWindow;
class QLabel;
class QLineEdit;
class QScrollArea;

// "Quiz me": one result pixel of a window at a time, its cells, their values and its kernel
// shown, its value asked. Enter checks the typed value, says right or which slip it most likely
// is, and shows every step; Enter again asks the next. Esc closes. The score lasts as long as
// the program.
class Quiz : public QWidget {
    Q_OBJECT

public:
    // `seed` picks the questions; the same seed on the same panes asks the same.
    Quiz(PaneWindow& window, std::uint32_t seed);
    ~Quiz() override;

    // The question in hand.
    const practice::Question& question() const { return questions_[std::size_t(at_)]; }
    const practice::Solution& solution() const { return *solution_; }
    bool answered() const { return answered_; }
    QLineEdit& answer_box() { return *answer_; }
    ExplainPanel& panel() { return *panel_; }
    QString verdict() const;
    QString score() const;

    // The program's score so far: answers right, and answers checked.
    static std::pair<int, int> tally();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ask();
    void check();
    void check_r();
    void next();
    // As large as what it shows, but never past its screen: the rest scrolls.
    void fit_to_screen();

    PaneWindow& window_;
    std::uint32_t seed_;
    std::vector<practice::Question> questions_;
    int at_ = 0;
    std::optional<practice::Solution> solution_;
    bool answered_ = false;
    QLabel* score_;
    QLabel* prompt_;
    ExplainPanel* panel_;
    HarrisCellsView* cells_;  // for R: its window's Ix and Iy, and how to read them
    QLabel* cells_key_;
    QLineEdit* answer_;
    QLabel* verdict_;
    QWidget* body_;  // what it shows, at the size it asks for
    QScrollArea* scroll_;
};

// Says what a slip gives, in the learner's language: "287 is the value before the cut at 255".
QString slip_text(const practice::Mistake& mistake, const practice::Working& working);
// The same for R: "2 140 is the determinant alone, k's term left out".
QString slip_text(const practice::HarrisMistake& mistake, const practice::HarrisWorking& working);
