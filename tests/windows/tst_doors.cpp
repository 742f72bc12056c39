// The typed doors the windows offer what is attached from outside: each operation made by the
// flow knows itself, its panes by role are the layout's own with the layout's captions, a pixel
// is explained only in a result pane, and run() is Run.
#include <QLabel>
#include <QTest>
#include <memory>

#include "fixtures.h"
#include "form2.h"
#include "program_flow.h"

// Lets QTest carry an Operation in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Operation)

namespace {

// Ties a role to the object names of its pane and caption label in the layout.
struct Expected {
    Role role;
    const char* pane;
    const char* label;
};

QString label_text(QWidget& window, const char* name) {
    auto* label = window.findChild<QLabel*>(name);
    if (!label) qFatal("no label %s", name);
    return label->text();
}

}  // namespace

class TestDoors : public QObject {
    Q_OBJECT

private slots:
    // Mean is the one row without Gx and Gy panes, which the test checks as absent rather than
    // skipping.
    void every_operation_by_its_panes_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("has_gx_gy");
        QTest::newRow("ordinary") << Operation::Ordinary << "ordinary" << true;
        QTest::newRow("roberts") << Operation::Roberts << "roberts" << true;
        QTest::newRow("sobel") << Operation::Sobel << "sobel" << true;
        QTest::newRow("mean") << Operation::Mean << "mean" << false;
    }
    void every_operation_by_its_panes() {
        QFETCH(Operation, operation);
        QFETCH(QString, key);
        QFETCH(bool, has_gx_gy);
        // The caller owns what create returns, so the window is destroyed at the end of each row.
        const std::unique_ptr<OperationWindow> window(ProgramFlow::create(operation));
        window->Show();
        QCOMPARE(window->operation(), operation);
        QCOMPARE(QString::fromLatin1(window->key()), key);
        QCOMPARE(operation_named(key)->operation, operation);

        // Built in the order roles() must report: source, then Gx and Gy where they exist, then G.
        // The object names are case-sensitive, hence Pic1 beside pic2.
        std::vector<Expected> expected{{Role::Source, "Pic1", "Label1"}};
        if (has_gx_gy) {
            expected.push_back({Role::Gx, "pic2", "Label3"});
            expected.push_back({Role::Gy, "pic3", "Label4"});
        }
        expected.push_back({Role::G, "pic4", "Label2"});
        std::vector<Role> roles;
        for (const Expected& e : expected) roles.push_back(e.role);
        QCOMPARE(window->roles(), roles);
        for (const Expected& e : expected) {
            // Compares addresses: the role must lead to the very pane in the layout, not to one
            // that looks the same. The last check of the loop goes the other way, from pane to
            // role.
            QCOMPARE(window->pane(e.role), &pane(*window, e.pane));
            QCOMPARE(window->caption(e.role), label_text(*window, e.label));
            QCOMPARE(window->role_of(pane(*window, e.pane)), std::optional<Role>(e.role));
        }
        if (!has_gx_gy) {
            QVERIFY(!window->pane(Role::Gx) && !window->pane(Role::Gy));
            QVERIFY(window->caption(Role::Gx).isEmpty());
        }
        // A pane that belongs to no window must get no role.
        const PictureBox stray;
        QVERIFY(!window->role_of(stray));
    }

    void only_a_result_pixel_is_explained() {
        const std::unique_ptr<OperationWindow> mean(ProgramFlow::create(Operation::Mean));
        mean->Show();
        Recorder recorder;
        QVERIFY(!mean->explain(Role::Source, 5, 5, recorder));
        QVERIFY(!mean->explain(Role::Gx, 5, 5, recorder));
        // A refused request must leave no reads behind. It also means that the nine counted below
        // come from the one accepted call.
        QVERIFY(recorder.reads.empty());
        QVERIFY(mean->explain(Role::G, 5, 5, recorder));
        QCOMPARE(int(recorder.reads.size()), 9);
        for (const auto& read : recorder.reads) QCOMPARE(read.pane, Role::Source);
    }

    // run() does what a press of Run does: the same results, and a second call pauses.
    void run_is_the_run_button() {
        const QImage picture = picture::colour_noise(3);
        // This run is over before the hook below is set, so its rows are not counted and it serves
        // as the undisturbed reference.
        const auto pressed = run_on<Form2>(picture);
        const std::unique_ptr<OperationWindow> called(ProgramFlow::create(Operation::Ordinary));
        called->Show();
        called->set_source(picture);
        int rows = 0;
        bool paused = false;
        // Called from inside the run that is under way. At the tenth call the first run() pauses
        // it and the second resumes it before the hook returns, as nothing else here would. Later
        // calls only count, so the run goes on to its end.
        SetDoEventsHook([&] {
            if (++rows != 10) return;
            called->run();
            paused = Paused();
            called->run();
        });
        called->run();
        // The hook holds references to local variables, so it is removed before the checks, which
        // leave the function at once when they fail.
        SetDoEventsHook({});
        QVERIFY(paused);
        QVERIFY(called->progress().complete);
        // Equal pixels in all three panes show that the pause neither lost nor repeated a row's
        // result.
        for (const Role role : {Role::Gx, Role::Gy, Role::G})
            QCOMPARE(snapshot(*called->pane(role)), snapshot(*pressed->pane(role)));
    }

    // The menu's numbers 1 to 4 are the values of Operation itself, so renumbering the enum breaks
    // this. The numbers just outside, 0 and 5, give no choice.
    void the_menu_numbers_its_choices() {
        QVERIFY(!menu_choice(0) && !menu_choice(5));
        for (int choice = 1; choice <= 4; ++choice)
            QCOMPARE(int(menu_choice(choice)->operation), choice);
        QCOMPARE(operation_keys(), QStringLiteral("ordinary, roberts, sobel, mean"));
        QVERIFY(!operation_named("prewitt"));
    }

    // Each role must survive the way to its key and back. The capital G is refused, so keys are
    // matched by case.
    void roles_by_their_short_names() {
        for (const Role role : {Role::Source, Role::Gx, Role::Gy, Role::G})
            QCOMPARE(role_named(key(role)), std::optional<Role>(role));
        QCOMPARE(role_key(Role::Source), QStringLiteral("source"));
        QCOMPARE(role_key(Role::G), QStringLiteral("g"));
        QVERIFY(!role_named("G"));
    }
};

EDGELAB_TEST_MAIN(TestDoors)
#include "tst_doors.moc"
