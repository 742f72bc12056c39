// The panes computed in bulk (whole rows, bands on every core) against the per-pixel steps that
// the explanation runs: every preset and border rule, each mapping and magnitude, colour and grey,
// on pictures of awkward sizes. Any difference is a pixel the explanation would misstate.
#include <QTest>
#include <random>

#include "bands.h"
#include "canny.h"
#include "lab.h"
#include "noisy_picture.h"
#include "presets.h"
#include "recorder.h"
#include "weighted_sum.h"

using namespace kernels;

Q_DECLARE_METATYPE(kernels::Setup)
Q_DECLARE_METATYPE(kernels::Picture)

namespace {

// The panes as the steps draw them one pixel at a time, each reading the panes before it.
std::map<Role, Picture> by_steps(const Lab& lab) {
    std::map<Role, Picture> out;
    const Picture& source = lab.source();
    out[Role::Source] = source;
    const Lab::PaneReader read = [&out](Role pane, int x, int y) { return out.at(pane).at(x, y); };
    for (const Role role : lab.roles()) {
        if (role == Role::Source) continue;
        const auto [width, height] = lab.pane_size(role);
        Picture pane(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pane.at(x, y) = lab.pixel(role, x, y, read);
        out[role] = std::move(pane);
    }
    return out;
}

// The first pixel that differs, as text, or empty.
QString first_difference(const std::map<Role, Picture>& bulk,
                         const std::map<Role, Picture>& steps) {
    if (bulk.size() != steps.size()) return QStringLiteral("other panes");
    for (const auto& [role, pane] : steps) {
        const Picture& other = bulk.at(role);
        for (int y = 0; y < pane.height; ++y)
            for (int x = 0; x < pane.width; ++x)
                if (other.at(x, y) != pane.at(x, y))
                    return QStringLiteral("%1 at (%2, %3): %4, the step gives %5")
                        .arg(QString::fromUtf8(key(role).data()))
                        .arg(x)
                        .arg(y)
                        .arg(other.at(x, y))
                        .arg(pane.at(x, y));
    }
    return {};
}

Setup with_border(Setup setup, Border border) {
    setup.border = border;
    return setup;
}

}  // namespace

class TestBulk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { set_worker_count(4); }  // bands meet even on a one-core machine

    void the_bulk_is_the_steps_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Picture>("picture");
        const std::vector<std::pair<const char*, Picture>> pictures = {
            {"1x1", noisy(1, 1, false, 1)},           {"1x999", noisy(1, 999, false, 2)},
            {"999x1", noisy(999, 1, true, 3)},        {"7x7", noisy(7, 7, false, 4)},
            {"colour 41x37", noisy(41, 37, true, 5)}, {"grey 130x67", noisy(130, 67, false, 6)}};
        for (const Preset& preset : presets())
            for (const Border border : {Border::White, Border::Black, Border::Replicate,
                                        Border::Reflect, Border::Wrap, Border::Undrawn})
                for (const auto& [name, picture] : pictures) {
                    Setup setup = with_border(preset.setup, border);
                    setup.threshold = 90;
                    setup.direction = setup.pair();
                    // Every pane there is: the zero crossings of a weighted single kernel, at a
                    // step that keeps some and drops some, and the responses of weighted sums.
                    if (!setup.pair() && !setup.rank) setup.zero_crossings = 20;
                    setup.response = !setup.rank;
                    QTest::addRow("%s %s %s", preset.name, kernels::name(border), name)
                        << setup << picture;
                }
        // Each mapping, magnitude and G, with a divisor at both roundings, on a 7 × 7 kernel that
        // is larger than the smallest pictures.
        const Preset* sobel = preset_named("sobel");
        Kernel seven;
        seven.width = seven.height = 7;
        seven.anchor_x = 2;
        seven.anchor_y = 4;
        for (int i = 0; i < 49; ++i) seven.weights.push_back((i * 37) % 19 - 9);
        for (const Mapping mapping :
             {Mapping::Absolute, Mapping::Clamp, Mapping::Offset, Mapping::Stretch})
            for (const Magnitude magnitude : {Magnitude::Sum, Magnitude::Euclid, Magnitude::Max})
                for (const GFrom g_from : {GFrom::Panes, GFrom::Sums})
                    for (const Rounding rounding : {Rounding::TowardZero, Rounding::Nearest}) {
                        Setup setup = sobel->setup;
                        setup.mapping = mapping;
                        setup.magnitude = magnitude;
                        setup.g_from = g_from;
                        setup.rounding = rounding;
                        setup.divisor = 7;
                        setup.y = seven;
                        setup.border = Border::Reflect;
                        QTest::addRow("%s %s %s %s", kernels::name(mapping),
                                      kernels::name(magnitude), kernels::name(g_from),
                                      kernels::name(rounding))
                            << setup << noisy(9, 8, mapping == Mapping::Offset, 7);
                        setup.border = Border::Undrawn;
                        QTest::addRow("%s %s %s %s undrawn", kernels::name(mapping),
                                      kernels::name(magnitude), kernels::name(g_from),
                                      kernels::name(rounding))
                            << setup << noisy(6, 7, true, 8);
                    }
    }

    // The rows the bulk makes 16 or 32 pixels at a time, straight to bytes, against the steps: at
    // widths either side of those blocks, under every border rule, with sums signed and unsigned,
    // divided at both roundings and mapped each way that needs no range; and the medians whose
    // networks stay in registers.
    void the_fast_rows_are_the_steps_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Picture>("picture");
        std::vector<std::pair<QByteArray, Setup>> setups;
        for (const char* name : {"sobel", "median-3", "median-5", "laplacian-4"})
            if (const Preset* preset = preset_named(name)) setups.emplace_back(name, preset->setup);
        Setup seven;  // unsigned sums up to 257 × 255, the most 16 bits hold
        seven.x = *parse_kernel(
            "6 6 6 6 6 6 6; 6 6 6 6 6 5 5; 5 5 5 5 5 5 5; 5 5 5 5 5 5 5; 5 5 5 5 5 5 5; "
            "5 5 5 5 5 5 5; 5 5 5 5 5 5 5",
            nullptr);
        seven.divisor = 257;
        for (const Rounding rounding : {Rounding::TowardZero, Rounding::Nearest})
            for (const Mapping mapping : {Mapping::Absolute, Mapping::Clamp, Mapping::Offset}) {
                seven.rounding = rounding;
                seven.mapping = mapping;
                setups.emplace_back(
                    QByteArray("7x7 ") + kernels::name(rounding) + " " + kernels::name(mapping),
                    seven);
                Setup signed_sums = seven;  // signed, to the edge of 16 bits, divided by 3
                signed_sums.x = *parse_kernel("-64 0 64; -64 0 64", nullptr);
                signed_sums.divisor = 3;
                setups.emplace_back(
                    QByteArray("signed ") + kernels::name(rounding) + " " + kernels::name(mapping),
                    signed_sums);
            }
        for (const auto& [name, setup] : setups)
            for (const Border border : {Border::White, Border::Black, Border::Replicate,
                                        Border::Reflect, Border::Wrap, Border::Undrawn})
                for (const int width : {1, 15, 16, 17, 31, 32, 33, 47, 64, 65})
                    QTest::addRow("%s %s %d", name.constData(), kernels::name(border), width)
                        << with_border(setup, border) << noisy(width, 9, width % 2 == 1, 20);
    }
    void the_fast_rows_are_the_steps() { the_bulk_is_the_steps(); }

    // Every sum 16 bits hold, unsigned and signed, divided, rounded and mapped straight to bytes
    // by the rows, against divide() and the mapping of one value: a column kernel whose cells
    // make each sum from its own pixels, one sum a pixel.
    void every_16_bit_sum_to_bytes_data() {
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<int>("mapping");
        for (const int divisor : {1, 2, 3, 7, 255, 257, 9998, 9999})
            for (const Rounding rounding : {Rounding::TowardZero, Rounding::Nearest})
                for (const Mapping mapping : {Mapping::Absolute, Mapping::Clamp, Mapping::Offset})
                    QTest::addRow("%d %s %s", divisor, kernels::name(rounding),
                                  kernels::name(mapping))
                        << divisor << int(rounding) << int(mapping);
    }
    void every_16_bit_sum_to_bytes() {
        QFETCH(int, divisor);
        QFETCH(int, rounding);
        QFETCH(int, mapping);
        // Sums from its weights' greedy share of each: every value from 0 to the most.
        const auto check = [&](const char* weights, int low, int high) {
            const Kernel kernel = *parse_kernel(weights, nullptr);
            std::vector<std::vector<std::uint8_t>> rows(std::size_t(kernel.height));
            const int count = high - low + 1;
            for (auto& row : rows) row.assign(std::size_t(count + 2 * RowPadding), 0);
            for (int x = 0; x < count; ++x) {
                const int sum = low + x;
                for (const bool positive : {true, false}) {
                    int left = positive ? std::max(sum, 0) : std::max(-sum, 0);
                    for (int j = 0; j < kernel.height; ++j) {
                        const int weight = kernel.at(0, j);
                        if ((weight > 0) != positive) continue;
                        const int value = std::min(255, left / std::abs(weight));
                        rows[std::size_t(j)][std::size_t(x + RowPadding)] = std::uint8_t(value);
                        left -= value * std::abs(weight);
                    }
                    QCOMPARE(left, 0);
                }
            }
            std::vector<const std::uint8_t*> pointers;
            for (const auto& row : rows) pointers.push_back(row.data());
            std::vector<std::uint8_t> out(static_cast<std::size_t>(count));
            QVERIFY(row_bytes(kernel, pointers.data(), divisor, Rounding(rounding),
                              Mapping(mapping), count, out.data()));
            for (int x = 0; x < count; ++x) {
                const int sum = low + x;
                const int expected = cut_to_byte(
                    mapped(Mapping(mapping), divide(sum, divisor, Rounding(rounding)), {}));
                if (out[std::size_t(x)] != expected)
                    QFAIL(qPrintable(QStringLiteral("%1: the sum %2 gives %3, divide() %4")
                                         .arg(QString::fromLatin1(weights))
                                         .arg(sum)
                                         .arg(out[std::size_t(x)])
                                         .arg(expected)));
            }
        };
        check("99; 99; 58; 1", 0, 65535);
        check("64; 63; 1; -64; -63; -1", -32640, 32640);
    }

    // Rank filters over neighbourhoods with holes, of odd and even counts, in colour, with a
    // kernel larger than the picture; the sorting network against a sort.
    void the_rank_filters_in_bulk_are_their_steps_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Picture>("picture");
        const char* masks[] = {"1 1; 1 1", "0 1 0; 1 1 1; 0 1 0",
                               "1 0 1 0 1 0 1; 0 1 0 1 0 1 0; 1 0 1 0 1 0 1; 0 1 0 1 0 1 0; "
                               "1 0 1 0 1 0 1; 0 1 0 1 0 1 0; 1 0 1 0 1 0 1",
                               "3 -1 0 0 2 1"};
        for (const char* mask : masks)
            for (const Rank rank : {Rank::Median, Rank::Min, Rank::Max, Rank::Range})
                for (const Border border : {Border::White, Border::Reflect, Border::Undrawn}) {
                    Setup setup;
                    setup.x = *parse_kernel(mask, nullptr);
                    setup.rank = rank;
                    setup.border = border;
                    setup.threshold = 100;
                    QTest::addRow("%s %s %s", mask, kernels::name(rank), kernels::name(border))
                        << setup << noisy(301, 9, true, 11);
                    QTest::addRow("%s %s %s, 5x6", mask, kernels::name(rank), kernels::name(border))
                        << setup << noisy(5, 6, false, 12);
                }
    }
    void the_rank_filters_in_bulk_are_their_steps() { the_bulk_is_the_steps(); }

    // Otsu's T is chosen from panes that the bulk then hands on rather than making again: they
    // must be the panes, a pair's Gx and Gy among them, and a direction beside them.
    void panes_kept_from_otsus_choice_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Picture>("picture");
        for (const char* name : {"sobel", "roberts", "median-3", "log-5"})
            for (const GFrom g_from : {GFrom::Panes, GFrom::Sums}) {
                Setup setup = preset_named(name)->setup;
                setup.g_from = g_from;
                setup.threshold = 128;
                setup.otsu = true;
                setup.direction = setup.pair();
                QTest::addRow("%s %s", name, kernels::name(g_from))
                    << setup << noisy(53, 41, true, 13);
            }
    }
    void panes_kept_from_otsus_choice() {
        the_bulk_is_the_steps();
        QFETCH(Setup, setup);
        QFETCH(Picture, picture);
        const Lab lab(setup, picture);
        QVERIFY(lab.setup().threshold != 128 || lab.setup().otsu);
        QCOMPARE(lab.byte_panes().size(), lab.roles().size() - 1);  // every pane but the source
        QCOMPARE(lab.byte_panes().size(), lab.roles().size() - 1);  // and again, made afresh
    }

    // The panes made on the way to Otsu's T, handed to the caller and given back, are the panes
    // made afresh, byte for byte.
    void panes_handed_on_from_otsus_choice_data() { panes_kept_from_otsus_choice_data(); }
    void panes_handed_on_from_otsus_choice() {
        QFETCH(Setup, setup);
        QFETCH(Picture, picture);
        BytePanes made;
        const Lab lab(setup, std::make_shared<const Picture>(picture), &made);
        QVERIFY(made.count(setup.pair() ? Role::G : Role::Result));
        const BytePanes handed_on = lab.byte_panes(std::move(made)), afresh = lab.byte_panes();
        QCOMPARE(handed_on.size(), afresh.size());
        for (const auto& [role, pane] : afresh)
            QVERIFY2(handed_on.at(role).picture().pixels == pane.picture().pixels,
                     key(role).data());
    }

    // Colour panes written three bytes a pixel, as a window shows them, rather than into planes:
    // each is its steps' pane, at widths either side of the vector blocks, and the pane the
    // threshold reads stays in planes. G made from a kept Gy (a Lab whose Gx differed) is the
    // steps' G too.
    void the_panes_written_interleaved_are_the_steps_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Picture>("picture");
        std::vector<std::pair<QByteArray, Setup>> setups;
        for (const GFrom g_from : {GFrom::Panes, GFrom::Sums})
            for (const Mapping mapping : {Mapping::Absolute, Mapping::Stretch}) {
                Setup sobel = preset_named("sobel")->setup;
                sobel.g_from = g_from;
                sobel.mapping = mapping;
                setups.emplace_back(
                    QByteArray("sobel ") + kernels::name(g_from) + " " + kernels::name(mapping),
                    sobel);
            }
        Setup thresholded = preset_named("sobel")->setup;
        thresholded.threshold = 60;
        setups.emplace_back("sobel thresholded", thresholded);
        setups.emplace_back("laplacian-4", preset_named("laplacian-4")->setup);
        Setup seven = preset_named("sobel")->setup;
        seven.y->width = seven.y->height = 7;
        seven.y->anchor_x = 2;
        seven.y->anchor_y = 4;
        seven.y->weights.clear();
        for (int i = 0; i < 49; ++i) seven.y->weights.push_back((i * 37) % 19 - 9);
        seven.divisor = 7;
        setups.emplace_back("sobel and 7x7", seven);
        for (const auto& [name, setup] : setups)
            for (const Border border : {Border::Replicate, Border::Wrap, Border::Undrawn})
                for (const int width : {1, 15, 16, 17, 31, 32, 33, 64, 65})
                    QTest::addRow("%s %s %d", name.constData(), kernels::name(border), width)
                        << with_border(setup, border) << noisy(width, 11, true, 30);
        QTest::addRow("grey, in planes")
            << preset_named("sobel")->setup << noisy(33, 11, false, 31);
    }
    void the_panes_written_interleaved_are_the_steps() {
        QFETCH(Setup, setup);
        QFETCH(Picture, picture);
        const auto source = std::make_shared<const Picture>(picture);
        const std::size_t stride = 3 * std::size_t(picture.width);
        std::map<Role, std::vector<std::uint8_t>> places;
        const auto place = [&](Role role, int, int height) {
            std::vector<std::uint8_t>& bytes = places[role];
            bytes.assign(stride * std::size_t(height), 0);
            return RgbPane{bytes.data(), nullptr, stride};
        };
        // A pane's drawn pixels, from its planes or its three bytes a pixel.
        const auto differs = [&](const std::map<Role, Picture>& steps, Role role,
                                 const BytePane& pane, const std::vector<std::uint8_t>* rgb) {
            const Picture& expected = steps.at(role);
            for (int y = 0; y < pane.height; ++y)
                for (int x = 0; x < pane.width; ++x) {
                    ColourValue got = pane.drawn(x, y) ? 0 : NoPixel;
                    if (got != NoPixel && !rgb) got = pane.at(x, y);
                    if (got != NoPixel && rgb) {
                        const std::uint8_t* at = rgb->data() + std::size_t(y) * stride + 3 * x;
                        got = pack({at[0], at[1], at[2]});
                    }
                    if (got != expected.at(x, y))
                        return QStringLiteral("%1 at (%2, %3): %4, the step gives %5")
                            .arg(QString::fromUtf8(key(role).data()))
                            .arg(x)
                            .arg(y)
                            .arg(got)
                            .arg(expected.at(x, y));
                }
            return QString();
        };
        const Lab lab(setup, source);
        const std::map<Role, Picture> steps = by_steps(lab);
        const BytePanes panes = lab.byte_panes({}, place);
        QCOMPARE(panes.size(), lab.roles().size() - 1);
        int interleaved = 0;
        for (const auto& [role, pane] : panes) {
            const bool written = pane.bytes.empty();
            interleaved += written;
            QVERIFY2(!written || places.count(role), key(role).data());
            const QString difference =
                differs(steps, role, pane, written ? &places.at(role) : nullptr);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
        const bool colour = std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                        [](ColourValue c) { return c != (c & 0xFF) * 0x010101; });
        const bool any_drawn = std::any_of(panes.begin(), panes.end(), [](const auto& each) {
            return each.second.x0 <= each.second.x1 && each.second.y0 <= each.second.y1;
        });
        if (any_drawn) QCOMPARE(interleaved > 0, colour && !setup.threshold);
        if (!colour || !setup.pair() || setup.g_from != GFrom::Panes || setup.threshold) return;

        // Gy kept from a Lab of another Gx: G and Gx are made, Gy read.
        Setup other = setup;
        other.x.weights[0] += 3;
        const Lab before(other, source);
        std::map<Role, std::vector<std::uint8_t>> made_before;
        (void)before.byte_panes({}, [&](Role role, int, int height) {
            std::vector<std::uint8_t>& bytes = made_before[role];
            bytes.assign(stride * std::size_t(height), 0);
            return RgbPane{bytes.data(), nullptr, stride};
        });
        places.clear();
        const BytePanes again = lab.byte_panes({}, [&](Role role, int, int height) {
            if (role == Role::Gy) return RgbPane{nullptr, made_before.at(role).data(), stride};
            return place(role, 0, height);
        });
        QVERIFY(!places.count(Role::Gy));
        for (const Role role : {Role::Gx, Role::G}) {
            const QString difference = differs(steps, role, again.at(role), &places.at(role));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    // The largest sums the lab allows, divided by the largest divisors, at both roundings.
    void the_bulk_divides_exactly_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Picture>("picture");
        for (const int divisor : {2, 3, 255, 9998, 9999})
            for (const Rounding rounding : {Rounding::TowardZero, Rounding::Nearest}) {
                Setup setup;
                setup.x.width = setup.x.height = 7;
                setup.x.anchor_x = setup.x.anchor_y = 3;
                setup.x.weights.assign(49, 99);
                for (int i = 0; i < 49; i += 3) setup.x.weights[std::size_t(i)] = -99;
                setup.divisor = divisor;
                setup.rounding = rounding;
                setup.mapping = Mapping::Offset;
                QTest::addRow("%d %s", divisor, kernels::name(rounding))
                    << setup << noisy(23, 19, false, unsigned(divisor));
            }
    }
    void the_bulk_divides_exactly() { the_bulk_is_the_steps(); }

    void the_bulk_is_the_steps() {
        QFETCH(Setup, setup);
        QFETCH(Picture, picture);
        const Lab lab(setup, picture);
        const QString difference = first_difference(lab.panes(), by_steps(lab));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The pipeline's stages in bulk against each stage's own step, which the explanation runs
    // with a recorder, at each σ's radius against pictures smaller and larger than it.
    void the_pipeline_in_bulk_is_its_steps_data() {
        QTest::addColumn<int>("sigma");
        QTest::addColumn<Picture>("picture");
        for (const int sigma : {5, 14, 30})
            for (const auto& [name, picture] : {std::pair("1x1", noisy(1, 1, false, 11)),
                                                std::pair("1x40", noisy(1, 40, false, 12)),
                                                std::pair("40x1", noisy(40, 1, true, 13)),
                                                std::pair("7x7", noisy(7, 7, false, 14)),
                                                std::pair("colour 61x45", noisy(61, 45, true, 15))})
                QTest::addRow("sigma %d %s", sigma, name) << sigma << picture;
    }

    void the_pipeline_in_bulk_is_its_steps() {
        QFETCH(int, sigma);
        QFETCH(Picture, picture);
        const Canny canny({sigma, 20, 50}, picture);
        for (const Role role : Canny::roles()) {
            const Picture bulk = canny.pane(role);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    Recorder recorder;
                    const ColourValue step = canny.pane_pixel(role, x, y, &recorder);
                    if (bulk.at(x, y) != step)
                        QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3): %4, the step gives %5")
                                             .arg(QString::fromUtf8(key(role).data()))
                                             .arg(x)
                                             .arg(y)
                                             .arg(bulk.at(x, y))
                                             .arg(step)));
                }
        }
    }

    // The pixels kept, found band by band, are those hysteresis reaches in its order: chains
    // that cross the bands' edges many times, on noise at thresholds that keep long weak chains
    // and on a square spiral of weak pixels whose arms run up and down across every band.
    void the_edges_in_bands_are_the_spreads() {
        const auto same = [](const std::vector<Strength>& map, int w, int h) {
            std::vector<int> parent;
            const auto spread = hysteresis(map, w, parent);
            Buffer<std::uint8_t> kept;
            kept_edges(map.data(), w, h, kept);
            std::vector<std::uint8_t> reached(map.size(), 0);
            for (const auto& [x, y] : spread) reached[std::size_t(y * w + x)] = 1;
            return std::equal(reached.begin(), reached.end(), kept.begin());
        };
        for (const auto& [low, high] : {std::pair(2, 60), std::pair(10, 40), std::pair(30, 31)}) {
            const Canny canny({10, low, high}, noisy(600, 1000, false, 21));
            std::vector<Strength> map(600 * 1000);
            for (int y = 0; y < 1000; ++y)
                for (int x = 0; x < 600; ++x) map[std::size_t(y * 600 + x)] = canny.strength(x, y);
            QVERIFY2(same(map, 600, 1000), qPrintable(QStringLiteral("low %1").arg(low)));
            for (int y = 0; y < 1000; ++y)
                for (int x = 0; x < 600; ++x)
                    if (canny.edge(x, y) !=
                        (canny.strength(x, y) == Strength::Strong || !canny.chain(x, y).empty()))
                        QFAIL(qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
        const int n = 301;  // the spiral from its strong outer end inwards, an arm a pixel apart
        std::vector<Strength> spiral(std::size_t(n * n), Strength::None);
        int x = 0, y = 0, dx = 1, dy = 0, left = 0, top = 0, right = n - 1, bottom = n - 1;
        spiral[0] = Strength::Strong;
        for (;;) {
            const int nx = x + dx, ny = y + dy;
            if (nx < left || nx > right || ny < top || ny > bottom) {
                if (dx == 1) top += 2;
                if (dy == 1) right -= 2;
                if (dx == -1) bottom -= 2;
                if (dy == -1) left += 2;
                std::tie(dx, dy) = std::pair(-dy, dx);
                if (left > right || top > bottom) break;
                continue;
            }
            x = nx;
            y = ny;
            spiral[std::size_t(y * n + x)] = Strength::Weak;
        }
        QVERIFY(same(spiral, n, n));
        spiral[std::size_t(n / 2 * n + n / 2)] = Strength::Strong;  // the centre kept too
        spiral[std::size_t(0 * n + 150)] = Strength::None;          // and the outer arm cut
        QVERIFY(same(spiral, n, n));
    }

    // Large blocks freed are taken again at the same size, and no more than 320 MB are kept.
    void freed_large_blocks_are_reused_within_a_bound() {
        void* first = large_blocks::take(3 << 20);
        large_blocks::give(first, 3 << 20);
        QCOMPARE(large_blocks::take(3 << 20), first);
        large_blocks::give(first, 3 << 20);
        std::vector<void*> many;
        for (int i = 0; i < 40; ++i) many.push_back(large_blocks::take(std::size_t(5 + i) << 20));
        for (int i = 0; i < 40; ++i)
            large_blocks::give(many[std::size_t(i)], std::size_t(5 + i) << 20);
        QVERIFY(large_blocks::kept_bytes() <= std::size_t(320) << 20);
        QVERIFY(large_blocks::kept_bytes() > 0);
    }

    // Every pair of Sobel sums a grey picture can give.
    void the_sector_without_the_arc_tangent_is_the_arc_tangents() {
        for (int gx = -1020; gx <= 1020; ++gx)
            for (int gy = -1020; gy <= 1020; ++gy)
                if (sector_of_sums(gx, gy) != sector_of(angle_of(gx, gy)))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2)").arg(gx).arg(gy)));
    }

    // A phone photograph's size, odd both ways, in bands on every core.
    void a_large_picture_in_bands() {
        set_worker_count(0);
        Setup setup = preset_named("sobel")->setup;
        setup.threshold = 60;
        const Lab lab(setup, noisy(4001, 3001, false, 9));
        const QString difference = first_difference(lab.panes(), by_steps(lab));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        set_worker_count(4);
    }
};

QTEST_GUILESS_MAIN(TestBulk)
#include "tst_bulk.moc"
