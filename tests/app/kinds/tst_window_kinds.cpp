// The table of window kinds owns their wiring: every kind beyond the design is reached from every
// designed window by its title and shortcut and from the menu by its button, and from the other
// windows beyond the design where its row says so; Back returns to where it came from; a restart
// after a zoom change passes on what the kind's row says, and nothing for the designed windows
// and the menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "command_line.h"
#include "corners_window.h"
#include "edge_pipeline.h"
#include "fixtures.h"
#include "form1.h"
#include "kernel_lab.h"
#include "program_flow.h"
#include "safe_file.h"
#include "scripted_dialogs.h"
#include "setup_file.h"
#include "teacher.h"
#include "window_kinds.h"
#include "zoom.h"

namespace {

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<const WindowKind*> beyond_the_design() {
    std::vector<const WindowKind*> kinds;
    for (const WindowKind& kind : window_kinds())
        if (!kind.operation) kinds.push_back(&kind);
    return kinds;
}

// The menu's button to `kind`, as the desk names it: by its title, "kernel_lab".
QString button_name(const WindowKind& kind) {
    return QString(kind.title).toLower().replace(' ', '_');
}

// The designed window of `kind`, opened from the menu by its option (op1 … op4, in the table's
// order).
OperationWindow& open_designed(ProgramFlow& flow, const WindowKind& kind) {
    if (flow.operation()) {
        button(*flow.operation(), "Command2").click();
        settle();
    }
    const auto at = &kind - window_kinds().data();
    const QByteArray name = "op" + QByteArray::number(at + 1);
    flow.menu()->findChild<QRadioButton*>(name.constData())->click();
    button(*flow.menu(), "Command1").click();
    return *flow.operation();
}

// The action on `window` that opens `kind`, found by its title; nullptr where none.
QAction* action_for(QWidget& window, const WindowKind& kind) {
    for (QAction* action : window.actions())
        if (action->text() == QLatin1String(kind.title)) return action;
    return nullptr;
}

// Asks `window` for `kind` as the learner would: by its shortcut, where it has one.
void ask_for(QWidget& window, const WindowKind& kind) {
    if (kind.shortcut.key() != Qt::Key_unknown)
        QTest::keyClick(&window, kind.shortcut.key(), kind.shortcut.keyboardModifiers());
    else if (QAction* action = action_for(window, kind))
        action->trigger();
}

// A change of every control of the pipeline's and the corners' window, by the kind it is made on.
using Change = std::function<void(PaneWindow&)>;
const std::map<QString, std::pair<QString, Change>>& setup_changes() {
    const auto pipeline = [](PaneWindow& w) -> EdgePipeline& {
        return static_cast<EdgePipeline&>(w);
    };
    const auto corners = [](PaneWindow& w) -> CornersWindow& {
        return static_cast<CornersWindow&>(w);
    };
    static const std::map<QString, std::pair<QString, Change>> all = {
        {"σ", {"canny", [=](PaneWindow& w) { pipeline(w).sigma_box().setValue(2.3); }}},
        {"the thresholds",
         {"canny",
          [=](PaneWindow& w) {
              pipeline(w).high_box().setValue(90);
              pipeline(w).low_box().setValue(35);
          }}},
        {"the straight lines",
         {"canny", [=](PaneWindow& w) { pipeline(w).lines_box().setChecked(true); }}},
        {"the lines' votes and most kept",
         {"canny",
          [=](PaneWindow& w) {
              pipeline(w).lines_box().setChecked(true);
              pipeline(w).votes_on().setChecked(true);
              pipeline(w).votes_box().setValue(12);
              pipeline(w).most_lines_box().setValue(4);
          }}},
        {"the corners' window",
         {"corners",
          [=](PaneWindow& w) {
              corners(w).window_box().setCurrentIndex(corners(w).window_box().count() - 1);
          }}},
        {"k", {"corners", [=](PaneWindow& w) { corners(w).k_box().setValue(9); }}},
        {"the corners' threshold",
         {"corners", [=](PaneWindow& w) { corners(w).threshold_box().setValue(40); }}},
        {"the products' mapping",
         {"corners", [=](PaneWindow& w) { corners(w).mapping_box().setCurrentIndex(0); }}},
    };
    return all;
}

}  // namespace

class TestWindowKinds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() {
        zoom::remember(1);
        settle();
    }

    // What the rows hold today, as the learner sees it: the menu's buttons and the shortcuts.
    void the_rows_keep_their_texts_and_keys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("beyond");  // offered on the other windows beyond the design
        QTest::newRow("lab") << "lab"
                             << "Kernel lab…" << QKeySequence("Ctrl+L") << "--lab" << false;
        QTest::newRow("canny") << "canny"
                               << "Edge pipeline…" << QKeySequence("Ctrl+E") << "--canny" << true;
    }
    void the_rows_keep_their_texts_and_keys() {
        QFETCH(QString, key);
        QFETCH(QString, button);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, option);
        QFETCH(bool, beyond);
        const WindowKind* kind = window_kind(key);
        QVERIFY(kind && kind->window && kind->option_help);
        QCOMPARE(QString(kind->menu_label), button);
        QCOMPARE(QKeySequence(kind->shortcut), shortcut);
        QCOMPARE(QStringLiteral("--") + kind->option, option);
        QCOMPARE(kind->on_windows_beyond, beyond);
    }

    void reached_from_every_designed_window_and_the_menu_data() {
        QTest::addColumn<QString>("key");
        for (const WindowKind* kind : beyond_the_design()) QTest::newRow(kind->key) << kind->key;
    }
    void reached_from_every_designed_window_and_the_menu() {
        QFETCH(QString, key);
        const WindowKind& kind = *window_kind(key);
        QVERIFY(kind.window && kind.menu_label && kind.option);
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        for (const WindowKind& designed : window_kinds()) {
            if (!designed.operation) continue;
            OperationWindow& window = open_designed(flow, designed);
            QCOMPARE(window.key(), designed.key);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QAction* action = action_for(window, kind);
            QVERIFY2(action, designed.key);
            if (kind.shortcut.key() != Qt::Key_unknown)
                QCOMPARE(action->shortcut(), QKeySequence(kind.shortcut));
            ask_for(window, kind);
            PaneWindow* opened = teacher.labs().opened(kind);
            QVERIFY2(opened && opened->isVisible() && !window.isVisible(), designed.key);
            QCOMPARE(opened->key(), kind.key);
            opened->close();  // Back, by the frame
            settle();
            QVERIFY(!teacher.labs().opened(kind) && window.isVisible());
        }

        button(*flow.operation(), "Command2").click();
        settle();
        auto* open = flow.menu()->findChild<QPushButton*>(button_name(kind));
        QVERIFY(open && open->isVisible());
        // Whole on the menu, below its designed buttons, and clear of the other kinds' buttons.
        QVERIFY(flow.menu()->rect().contains(open->geometry()));
        QVERIFY(open->geometry().top() > button(*flow.menu(), "Command1").geometry().bottom());
        for (const WindowKind* other : beyond_the_design()) {
            auto* beside = flow.menu()->findChild<QPushButton*>(button_name(*other));
            QVERIFY(beside);
            if (beside != open) QVERIFY(!beside->geometry().intersects(open->geometry()));
        }
        QCOMPARE(open->text(), QString(kind.menu_label));
        open->click();
        PaneWindow* opened = teacher.labs().opened(kind);
        QVERIFY(opened && opened->isVisible() && !flow.menu()->isVisible());
        QCOMPARE(opened->key(), kind.key);
        opened->close();
        settle();
        QVERIFY(flow.menu()->isVisible());
    }

    // On a window beyond the design, the others are offered where their rows say so (today the
    // pipeline on the lab), and never the window's own kind.
    void the_windows_beyond_offer_what_their_rows_say_data() {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("offered");
        for (const WindowKind* on : beyond_the_design())
            for (const WindowKind* other : beyond_the_design())
                QTest::addRow("%s on %s", other->key, on->key) << on->key << other->key;
    }
    void the_windows_beyond_offer_what_their_rows_say() {
        QFETCH(QString, on);
        QFETCH(QString, offered);
        const WindowKind& kind = *window_kind(on);
        const WindowKind& other = *window_kind(offered);
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        PaneWindow& window = *teacher.labs().open(kind, flow.operation());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const bool wanted = &kind != &other && other.on_windows_beyond;
        QCOMPARE(action_for(window, other) != nullptr, wanted);
        ask_for(window, other);
        if (&kind != &other) QCOMPARE(teacher.labs().opened(other) != nullptr, wanted);
        if (PaneWindow* opened = teacher.labs().opened(other); opened && &kind != &other) {
            QVERIFY(!window.isVisible());
            opened->close();
            settle();
            QVERIFY(window.isVisible());
        }
        window.close();
    }

    // A zoom step from each kind's window, and from the menu: the new start is told the zoom and
    // the language, then what the row says. Today's arguments are pinned; a kind not pinned here
    // passes on its option, then whatever its row keeps.
    void a_restart_passes_on_what_the_row_says_data() {
        QTest::addColumn<QString>("from");          // a kind's key, or "menu"
        QTest::addColumn<QStringList>("expected");  // "FILE": the lab's setup, kept in a file
        QTest::addColumn<bool>("more");             // what the row keeps follows `expected`
        // An untouched pipeline or corners window passes its option alone: it opens on the
        // setup it would have anyway.
        const std::map<QString, QStringList> pinned = {{"lab", {"--lab", "--setup", "FILE"}},
                                                       {"canny", {"--canny"}},
                                                       {"corners", {"--corners"}}};
        for (const WindowKind& kind : window_kinds()) {
            if (const auto at = pinned.find(kind.key); at != pinned.end())
                QTest::newRow(kind.key) << kind.key << at->second << false;
            else if (kind.option)
                QTest::newRow(kind.key)
                    << kind.key << QStringList{QStringLiteral("--") + kind.option}
                    << (kind.pass_on != nullptr);
            else
                QTest::newRow(kind.key) << kind.key << QStringList() << false;
        }
        QTest::newRow("menu") << "menu" << QStringList() << false;
    }
    void a_restart_passes_on_what_the_row_says() {
        QFETCH(QString, from);
        QFETCH(QStringList, expected);
        QFETCH(bool, more);
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        QStringList started;
        teacher.set_restart([&started](const QStringList& arguments) { started = arguments; });
        flow.start();
        const WindowKind* kind = window_kind(from);
        QWidget* window = nullptr;
        if (!kind) {
            button(*flow.operation(), "Command2").click();
            settle();
            window = flow.menu();
        } else if (kind->operation) {
            window = &open_designed(flow, *kind);
        } else {
            window = teacher.labs().open(*kind, flow.operation());
        }
        QVERIFY(QTest::qWaitForWindowActive(window));
        teacher.change_zoom(*window, +1);
        QCOMPARE(dialogs.told, QStringList());
        QCOMPARE(started.mid(0, 4), (QStringList{"--zoom", "2", "--lang", "en"}));
        QStringList passed = started.mid(4);
        if (const qsizetype at = expected.indexOf("FILE"); at >= 0 && passed.size() > at) {
            // The lab's setup as it stands, in a private file the new start removes once read.
            const auto opened = setup_file::open(passed[at]);
            QVERIFY(opened.setup);
            QVERIFY(*opened.setup == static_cast<KernelLab*>(window)->setup());
            QVERIFY(safe_file::remove_private(passed[at]));
            passed[at] = "FILE";
        }
        if (more) {
            QVERIFY(passed.size() > expected.size());
            passed = passed.mid(0, expected.size());
        }
        QCOMPARE(passed, expected);
        if (kind && !kind->operation) window->close();
    }

    // A pipeline or corners window the learner has changed, every control of it, comes back so
    // after a zoom step: its setup is kept in a private file for the new start, which opens on
    // it as the command line reads those arguments, and removes the file.
    void a_changed_setup_comes_back_after_a_restart_data() {
        QTest::addColumn<QString>("key");
        for (const auto& [name, change] : setup_changes())
            QTest::newRow(name.toUtf8().constData()) << change.first;
    }
    void a_changed_setup_comes_back_after_a_restart() {
        QFETCH(QString, key);
        const auto& change = setup_changes().at(QString::fromUtf8(QTest::currentDataTag())).second;
        const WindowKind& kind = *window_kind(key);
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        QStringList started;
        teacher.set_restart([&started](const QStringList& arguments) { started = arguments; });
        flow.start();
        PaneWindow& window = *teacher.labs().open(kind, flow.operation());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const setup_fields::Values fresh = kind.setup_schema->fresh();
        const auto values_of = [&kind](const PaneWindow& w) {
            return kind.key == QLatin1String("canny")
                       ? setup_fields::pipeline_schema().values(
                             static_cast<const EdgePipeline&>(w).setup())
                       : setup_fields::corners_schema().values(
                             static_cast<const CornersWindow&>(w).setup());
        };
        change(window);
        settle();
        const setup_fields::Values changed = values_of(window);
        QVERIFY(changed != fresh);
        teacher.change_zoom(window, +1);
        QCOMPARE(dialogs.told, QStringList());
        QCOMPARE(started.mid(0, 4), (QStringList{"--zoom", "2", "--lang", "en"}));
        const QStringList passed = started.mid(4);
        QCOMPARE(passed.size(), 3);
        QCOMPARE(passed.mid(0, 2), (QStringList{QStringLiteral("--") + kind.option, "--setup"}));
        QVERIFY(safe_file::is_private(passed[2]));
        window.close();

        // The new start, as the command line reads its arguments.
        const command_line::Request request = command_line::parse(QStringList{"edgelab"} + started);
        QCOMPARE(request.kind, command_line::Request::Windows);
        QCOMPARE(request.error, QString());
        QCOMPARE(request.window, key);
        const WindowKind::Start start = kind.start(request);
        QCOMPARE(start.error, QString());
        QVERIFY(!QFileInfo::exists(passed[2]));  // read, and gone
        std::unique_ptr<PaneWindow> again(kind.window({}));
        QCOMPARE(values_of(*again), fresh);
        start.set_up(*again);
        QCOMPARE(values_of(*again), changed);
    }

    // The pipeline's and the corners' windows started on a setup file that cannot be used: the
    // start is refused with the file's name and why, before any window opens.
    void a_setup_that_cannot_be_used_is_told_at_the_start_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");  // "none": no such file; else the kind it is of
        QTest::addColumn<QString>("says");
        for (const char* key : {"canny", "corners"}) {
            QTest::addRow("%s, no such file", key) << key << "none"
                                                   << "there is no such file";
            QTest::addRow("%s, the lab's", key) << key << "lab"
                                                << "open it with --lab";
        }
        QTest::newRow("canny, the corners'") << "canny"
                                             << "corners"
                                             << "open it with --corners";
        QTest::newRow("corners, the pipeline's") << "corners"
                                                 << "canny"
                                                 << "open it with --canny";
    }
    void a_setup_that_cannot_be_used_is_told_at_the_start() {
        QFETCH(QString, key);
        QFETCH(QString, file);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath("setup.json");
        if (const WindowKind* of = window_kind(file)) {
            QString error;
            QVERIFY(setup_file::save(*of->setup_schema, of->setup_schema->fresh(), path, &error));
        }
        const command_line::Request request = command_line::parse(
            {"edgelab", QStringLiteral("--") + window_kind(key)->option, "--setup", path});
        QCOMPARE(request.kind, command_line::Request::Windows);
        QCOMPARE(request.window, key);
        const WindowKind::Start start = window_kind(key)->start(request);
        QVERIFY2(start.error.contains("“setup.json”") && start.error.contains(says),
                 qPrintable(start.error));
        QVERIFY(!start.set_up);
    }
};

EDGELAB_TEST_MAIN(TestWindowKinds)
#include "tst_window_kinds.moc"
