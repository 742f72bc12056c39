#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "explanation.h"
#include "export_run.h"
#include "fixtures.h"
#include "operation_value.h"
#include "recorder.h"
#include "request.h"
#include "results.h"

namespace {

using Quantity = Recorder::Quantity;

// A kind that no table knows, made up here: 128 added to a grey picture and cut to a byte,
// undrawn in column 0; and a 2 × 1 pane of its own size. If Results, the explanation and the
// export carry it through, they ask a kind only what its operation value says.
class Brighter : public kernels::OperationValue {
public:
    Brighter(kernels::Picture picture, Undrawn undrawn)
        : picture_(std::move(picture)), undrawn_(undrawn) {}

    const char* key() const override { return "brighter"; }
    const char* title() const override { return "Brighter"; }
    std::vector<Role> roles() const override {
        return {Role::Source, Role::Result, Role::Response};
    }
    std::pair<int, int> pane_size(Role role) const override {
        return role == Role::Response ? std::pair{2, 1}
                                      : std::pair{picture_.width, picture_.height};
    }
    kernels::Caption caption(Role role) const override {
        using Form = kernels::Caption::Number::Form;
        if (role == Role::Result)
            return {nullptr, "Brighter by %1 (σ %2)", {{Form::Whole, 128}, {Form::Tenths, 14}}};
        if (role == Role::Response) return {"KernelLab", "Frequency response"};
        return {"KernelLab", "Source"};
    }
    ColourValue step(Role role, int x, int y, Recorder& recorder) const override {
        return worked(role, x, y, &recorder);
    }
    ColourValue pixel(Role role, int x, int y) const override {
        return role == Role::Source ? picture_.at(x, y) : worked(role, x, y, nullptr);
    }
    std::shared_ptr<const kernels::BytePane> pane(Role role) const override {
        if (role == Role::Source)
            return std::make_shared<const kernels::BytePane>(kernels::source_pane(picture_));
        const auto [w, h] = pane_size(role);
        auto made = std::make_shared<kernels::BytePane>(w, h, 1);
        std::tie(made->x0, made->x1, made->y0, made->y1) =
            std::tuple(role == Role::Result ? 1 : 0, w - 1, 0, h - 1);
        for (int y = 0; y < h; ++y)
            for (int x = made->x0; x < w; ++x)
                made->row(0, y)[x] = std::uint8_t(worked(role, x, y, nullptr) & 0xFF);
        return made;
    }
    Undrawn undrawn() const override { return undrawn_; }
    std::vector<std::string> chosen() const override { return {"offset 128"}; }

private:
    ColourValue worked(Role role, int x, int y, Recorder* recorder) const {
        if (role == Role::Response) {
            if (recorder) recorder->note(Quantity::CutToByte, 0, {300 * x}, std::min(255, 300 * x));
            return ColourValue(std::min(255, 300 * x) * 0x010101);
        }
        if (x == 0) return NoPixel;
        const int v = picture_.at(x, y) & 0xFF;
        if (recorder) {
            recorder->read(Role::Source, float(x), float(y), picture_.at(x, y));
            recorder->split({std::int16_t(v), std::int16_t(v), std::int16_t(v)});
            recorder->note(Quantity::Offset, 0, {v}, v + 128);
            recorder->note(Quantity::CutToByte, 0, {v + 128}, std::min(255, v + 128));
        }
        return ColourValue(std::min(255, v + 128) * 0x010101);
    }

    kernels::Picture picture_;
    Undrawn undrawn_;
};

// A 4 × 3 grey ramp: 60 · x in column x.
kernels::Picture ramp() {
    kernels::Picture picture(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) picture.at(x, y) = ColourValue(60 * x * 0x010101);
    return picture;
}

int grey_at(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) ? qRed(c) : -1;
}

// What `work` prints on standard output.
QString printed(const std::function<void()>& work) {
    QTemporaryDir dir;
    const QString path = dir.filePath("stdout");
    std::fflush(stdout);
    const int kept = dup(1);
    const int file = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 1);
    close(file);
    work();
    std::fflush(stdout);
    dup2(kept, 1);
    close(kept);
    QFile read(path);
    return read.open(QIODevice::ReadOnly) ? QString::fromUtf8(read.readAll()) : QString();
}

}  // namespace

class TestAnyKind : public QObject {
    Q_OBJECT

private slots:
    // Results shows a kind's panes at their own sizes, with their captions, what it chose, and
    // its undrawn pixels in the background it asks for.
    void results_show_any_kind_data() {
        QTest::addColumn<int>("undrawn");
        QTest::addColumn<QRgb>("background");
        QTest::newRow("the pane's background")
            << int(kernels::OperationValue::Undrawn::Background)
            << QGuiApplication::palette().color(QPalette::Button).rgb();
        QTest::newRow("white") << int(kernels::OperationValue::Undrawn::White) << QRgb(0xFFFFFFFF);
    }
    void results_show_any_kind() {
        QFETCH(int, undrawn);
        QFETCH(QRgb, background);
        Results results(
            std::make_shared<Brighter>(ramp(), kernels::OperationValue::Undrawn(undrawn)));
        QCOMPARE(QString(results.key()), QStringLiteral("brighter"));
        QCOMPARE(QString(results.title()), QStringLiteral("Brighter"));
        QCOMPARE(results.roles(), (std::vector<Role>{Role::Source, Role::Result, Role::Response}));
        QCOMPARE(results.pane_size(Role::Result), QSize(4, 3));
        QCOMPARE(results.pane_size(Role::Response), QSize(2, 1));
        QVERIFY(results.pane_size(Role::G).isEmpty());
        QCOMPARE(results.caption(Role::Result), QStringLiteral("Brighter by 128 (σ 1.4)"));
        QCOMPARE(results.caption(Role::Response), QStringLiteral("Frequency response"));
        QCOMPARE(results.chosen(), QStringList{"offset 128"});
        QCOMPARE(results.background(), background);

        const QImage result = results.image(Role::Result);
        QCOMPARE(result.size(), QSize(4, 3));
        QCOMPARE(result.pixel(0, 1), background);
        QCOMPARE(grey_at(result, 1, 1), 188);
        QCOMPARE(grey_at(result, 3, 2), 255);
        QCOMPARE(grey_at(results.image(Role::Source), 2, 0), 120);
        QCOMPARE(results.image(Role::Response).size(), QSize(2, 1));
        // A part of a pane, as a worksheet reads it, is that part of the whole.
        const QRect part(0, 1, 3, 2);
        QCOMPARE(results.image(Role::Result, part),
                 result.convertToFormat(QImage::Format_RGB32).copy(part));
    }

    // A pixel of the made-up kind is explained from the steps it noted, as the lab's are: its
    // reads, its steps in words, the JSON --explain prints; the source and the points outside
    // a pane are no pixel to explain, and an undrawn one says so.
    void the_explanation_reads_any_kind() {
        Results results(
            std::make_shared<Brighter>(ramp(), kernels::OperationValue::Undrawn::White));
        const auto e = explain(results, Role::Result, 2, 1);
        QVERIFY(e);
        QCOMPARE(e->operation, QStringLiteral("brighter"));
        QCOMPARE(e->caption, QStringLiteral("Brighter by 128 (σ 1.4)"));
        QCOMPARE(e->state, Explanation::State::Computed);
        QCOMPARE(*e->result, (Explanation::Channels{248, 248, 248}));
        QCOMPARE(e->inputs.size(), std::size_t(1));
        QCOMPARE(e->inputs[0].pane, Role::Source);
        QCOMPARE(e->inputs[0].value, (Explanation::Channels{120, 120, 120}));
        QCOMPARE(e->steps.size(), std::size_t(2));
        QVERIFY2(e->steps[0][0].contains("248"), qPrintable(e->steps[0][0]));
        const QString json = to_json(*e);
        for (const char* part : {"\"operation\":\"brighter\"", "\"pane\":\"result\"",
                                 "\"result\":[248,248,248]", "\"x\":2", "\"y\":1"})
            QVERIFY2(json.contains(QLatin1String(part)), qPrintable(json));

        QCOMPARE(explain(results, Role::Result, 0, 1)->state, Explanation::State::NeverDrawn);
        QVERIFY(!explain(results, Role::Source, 1, 1));
        QVERIFY(!explain(results, Role::Response, 2, 0));  // its pane is 2 × 1
        QCOMPARE(*explain(results, Role::Response, 1, 0)->result,
                 (Explanation::Channels{255, 255, 255}));
        QVERIFY(!explain(results, Role::G, 1, 1));
    }

    // The export writes what it chose and the pixels asked for on standard output, and every
    // pane as a file of its role, at its own size.
    void the_export_writes_any_kind() {
        Results results(
            std::make_shared<Brighter>(ramp(), kernels::OperationValue::Undrawn::White));
        command_line::Request request;
        request.kind = command_line::Request::Export;
        request.explain = {{QStringLiteral("result:3,0"), Role::Result, 3, 0}};
        QTemporaryDir dir;
        int status = -1;
        const QString out =
            printed([&] { status = command_line::write_export(request, results, dir.path()); });
        QCOMPARE(status, 0);
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("offset 128"));
        QVERIFY2(lines[1].contains("\"operation\":\"brighter\"") &&
                     lines[1].contains("\"result\":[255,255,255]"),
                 qPrintable(lines[1]));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{"response.png", "result.png", "source.png"}));
        const QImage result(QDir(dir.path()).filePath("result.png"));
        QCOMPARE(result.size(), QSize(4, 3));
        QCOMPARE(grey_at(result, 0, 0), 255);  // undrawn, white as the kind asks
        QCOMPARE(grey_at(result, 1, 2), 188);
        QCOMPARE(QImage(QDir(dir.path()).filePath("response.png")).size(), QSize(2, 1));
        QCOMPARE(grey_at(QImage(QDir(dir.path()).filePath("source.png")), 3, 1), 180);

        // A pixel the kind does not have is refused, and no file is written.
        QTemporaryDir none;
        request.explain = {{QStringLiteral("result:4,0"), Role::Result, 4, 0}};
        printed([&] { status = command_line::write_export(request, results, none.path()); });
        QCOMPARE(status, 2);
        QVERIFY(QDir(none.path()).entryList(QDir::Files).isEmpty());
    }
};

EDGELAB_TEST_MAIN(TestAnyKind)
#include "tst_any_kind.moc"
