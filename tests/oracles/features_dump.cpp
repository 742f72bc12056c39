// Writes a few pictures and every Hough and Harris pane edgelab makes of them, for the numpy
// oracle beside it to work out again. Each array is a file: a line "type width height", then
// its numbers row by row, little-endian; lists are text. The panes the learner sees and
// exports are written as the export makes them, from the kinds' own operation values: a file
// "rgb width height" of three bytes a pixel, named by the pane's export name.
//   features_dump FOLDER
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "corners_setup.h"
#include "harris.h"
#include "hough.h"
#include "pane_window.h"
#include "patterns.h"
#include "results.h"
#include "setup_fields.h"
#include "window_kinds.h"

using namespace kernels;

namespace {

using Bytes = std::vector<std::uint8_t>;
std::string folder;

template <typename T>
void write(const std::string& name, const char* type, int w, int h, const T* data) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << type << ' ' << w << ' ' << h << '\n';
    out.write(reinterpret_cast<const char*>(data), std::streamsize(sizeof(T)) * w * h);
}

Bytes noise(int w, int h, unsigned seed, int share) {
    std::mt19937 random(seed);
    Bytes b(std::size_t(w) * std::size_t(h) + 1);  // one more, so that data() is never null
    for (auto& v : b) {
        const int r = int(random() & 0xFF);
        v = share >= 256 ? std::uint8_t(r) : std::uint8_t(r < share ? 255 : 0);
    }
    return b;
}

void hough_case(const std::string& name, const Bytes& edges, int w, int h, HoughSetup setup) {
    const Bytes grey = noise(w, h, unsigned(w * 7 + h), 256);
    const HoughAccumulator a = hough_accumulate(edges.data(), w, h);
    const auto pane = hough_pane(a);
    const auto lines = hough_lines(a, setup);
    const BytePane drawn = hough_lines_pane(grey.data(), w, h, lines);
    write(name + ".edges", "u1", w, h, edges.data());
    write(name + ".grey", "u1", w, h, grey.data());
    write(name + ".votes", "i4", 180, a.rows(), a.votes.data());
    write(name + ".accumulator", "u1", 180, a.rows(), pane.data());
    write(name + ".lines_pane", "u1", w, 3 * h, drawn.bytes.data());
    std::ofstream out(folder + "/" + name + ".lines");
    out << setup.votes << ' ' << setup.lines << '\n';
    for (const HoughLine& l : lines) out << l.theta << ' ' << l.rho << ' ' << l.votes << '\n';
}

void harris_case(const std::string& name, const Bytes& grey, int w, int h, HarrisSetup setup) {
    const HarrisMap map = harris_map(grey.data(), w, h, setup);
    const auto pane = harris_pane(map);
    const HarrisProducts products = harris_products(grey.data(), w, h);
    write(name + ".grey", "u1", w, h, grey.data());
    write(name + ".ixx", "i4", w, h, products.ixx.data());
    write(name + ".iyy", "i4", w, h, products.iyy.data());
    write(name + ".ixy", "i4", w, h, products.ixy.data());
    write(name + ".response", "i8", w, h, map.response.data());
    write(name + ".r_pane", "u1", w, h, pane.data());
    std::ofstream out(folder + "/" + name + ".corners");
    out << setup.window << ' ' << setup.k << ' ' << setup.threshold << '\n';
    for (const HarrisCorner& c : harris_corners(map, setup))
        out << c.x << ' ' << c.y << ' ' << c.response << '\n';
}

// A pane exactly as the export writes it, at three bytes a pixel.
void write_image(const std::string& name, const QImage& image) {
    const QImage rgb = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB888);
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << "rgb " << rgb.width() << ' ' << rgb.height() << '\n';
    for (int y = 0; y < rgb.height(); ++y)
        out.write(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                  std::streamsize(3) * rgb.width());
}

// Every pane of a kind's results, with the setup and the captions the oracle reads beside them;
// the panes of `by_pixel` also as a worksheet reads them, pixel by pixel, "pixels-" before the
// name.
void write_results(const std::string& name, const QImage& picture, const Results& results,
                   const std::string& setup, const std::vector<Role>& by_pixel) {
    std::ofstream text(folder + "/" + name + ".setup");
    text << setup << '\n';
    write_image(name + ".picture", picture);
    for (const QString& line : results.chosen()) text << "chosen " << line.toStdString() << '\n';
    for (const Role role : results.roles()) {
        const std::string key = role_key(role).toStdString();
        text << "caption " << key << ' ' << results.caption(role).toStdString() << '\n';
        write_image(name + "." + key, results.image(role));
        if (std::find(by_pixel.begin(), by_pixel.end(), role) != by_pixel.end())
            write_image(name + ".pixels-" + key,
                        results.image(role, QRect(QPoint(), results.pane_size(role))));
    }
}

// The corners' panes by the row the export computes them with: its value for the setup's
// fields, on the picture as the export hands it.
void corners_panes(const std::string& name, const QImage& picture, const CornersSetup& setup) {
    const setup_fields::Values values = setup_fields::corners_schema().values(setup);
    const Results results(window_kind(QStringLiteral("corners"))->value(values, picture));
    write_results(name, picture, results,
                  "corners " + std::to_string(setup.harris.window) + ' ' +
                      std::to_string(setup.harris.k) + ' ' +
                      std::to_string(setup.harris.threshold) + ' ' + kernels::name(setup.mapping),
                  {Role::Ixx, Role::Iyy, Role::Ixy, Role::CornerResponse, Role::Corners});
}

// The pipeline's panes as its export computes them, with the lines after the edges.
void lines_panes(const std::string& name, const QImage& picture, int votes, int lines) {
    CannySetup setup;
    setup.hough = true;
    setup.votes = votes;
    setup.lines = lines;
    write_results(name, picture, *Results::of_canny(setup, picture),
                  "canny " + std::to_string(votes) + ' ' + std::to_string(lines),
                  {Role::Accumulator, Role::Lines});
}

QImage image_of(int w, int h, const std::function<QRgb(int, int)>& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, colour(x, y));
    return image;
}

QRgb grey(int g) {
    return qRgb(g, g, g);
}

// A picture of greys 0 and 1 from its rows.
QImage drawn(const std::vector<std::string>& rows) {
    return image_of(int(rows[0].size()), int(rows.size()),
                    [&](int x, int y) { return grey(rows[std::size_t(y)][std::size_t(x)] - '0'); });
}

// The pictures, small enough to work out by hand, then a step, a ramp and the photograph.
std::vector<std::pair<std::string, QImage>> pane_pictures() {
    std::mt19937 random(9);
    const QImage colours = image_of(23, 19, [&](int, int) {
        return qRgb(int(random() & 0xFF), int(random() & 0xFF), int(random() & 0xFF));
    });
    return {
        {"square", image_of(20, 20,
                            [](int x, int y) {
                                return grey(x >= 6 && x <= 13 && y >= 6 && y <= 13 ? 255 : 0);
                            })},
        {"diagonal", image_of(16, 16, [](int x, int y) { return grey(x == y ? 255 : 0); })},
        // Two blocks alike, so that R and the votes tie between them.
        {"ties", image_of(24, 12,
                          [](int x, int y) {
                              return grey(y >= 4 && y <= 7 &&
                                                  ((x >= 4 && x <= 7) || (x >= 16 && x <= 19))
                                              ? 200
                                              : 10);
                          })},
        {"empty", QImage()},
        {"one", image_of(1, 1, [](int, int) { return qRgb(9, 200, 31); })},
        {"high1", image_of(9, 1, [](int x, int) { return grey(x * 29 % 256); })},
        {"wide1", image_of(1, 7, [](int, int y) { return grey(y * 41 % 256); })},
        {"colours", colours},
        // Greys 0 and 1 alone, so that R is small enough for a pixel to fall just below a
        // rounding's half (R 181 184 of 280 864, at window 3 and K 4).
        {"faint", drawn({"010111", "100010", "000000", "001011", "011101"})},
        {"step", patterns::find(QStringLiteral("vertical-step"))->make()},
        {"ramp", patterns::find(QStringLiteral("ramp"))->make()},
        {"photograph", patterns::photograph()},
    };
}

}  // namespace

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: features_dump FOLDER\n");
        return 2;
    }
    folder = argv[1];
    Bytes square(20 * 20 + 1, 0);
    for (int i = 5; i <= 14; ++i)
        square[5 * 20 + i] = square[14 * 20 + i] = square[i * 20 + 5] = square[i * 20 + 14] = 255;
    Bytes diagonal(10 * 10 + 1, 0);
    for (int i = 0; i < 10; ++i) diagonal[std::size_t(i * 10 + i)] = 1;
    hough_case("h_square", square, 20, 20, {});
    hough_case("h_diagonal", diagonal, 10, 10, {});
    hough_case("h_row", Bytes(11, 7), 10, 1, {});
    hough_case("h_one", Bytes(2, 255), 1, 1, {});
    hough_case("h_empty", Bytes(1, 0), 0, 0, {});
    hough_case("h_noise", noise(31, 17, 1, 30), 31, 17, {});
    hough_case("h_noise_3_5", noise(31, 17, 1, 30), 31, 17, {3, 5});
    hough_case("h_tall", noise(5, 90, 2, 60), 5, 90, {0, 40});
    // The largest count odd, 7, and a line of 3 on its own: below the default least, 4.
    Bytes odd(20 * 20 + 1, 0);
    for (int y = 2; y <= 8; ++y) odd[std::size_t(y * 20 + 3)] = 255;
    for (int x = 10; x <= 12; ++x) odd[std::size_t(15 * 20 + x)] = 255;
    hough_case("h_odd", odd, 20, 20, {});

    Bytes block(12 * 12 + 1, 0);
    for (int y = 4; y <= 7; ++y)
        for (int x = 4; x <= 7; ++x) block[std::size_t(y * 12 + x)] = 255;
    Bytes stripes(24 * 12 + 1);
    for (int i = 0; i < 24 * 12; ++i) stripes[std::size_t(i)] = (i % 24 / 2) % 2 ? 255 : 0;
    harris_case("c_block", block, 12, 12, {});
    harris_case("c_stripes_7", stripes, 24, 12, {7, 25, 1});
    harris_case("c_one", Bytes(2, 9), 1, 1, {});
    harris_case("c_empty", Bytes(1, 0), 0, 0, {});
    harris_case("c_row", noise(9, 1, 3, 256), 9, 1, {5, 4, 1});
    harris_case("c_column", noise(1, 7, 4, 256), 1, 7, {3, 4, 1});
    for (const int window : {3, 5, 7})
        for (const int k : {1, 4, 25})
            harris_case("c_noise_" + std::to_string(window) + "_" + std::to_string(k),
                        noise(23, 19, 5, 256), 23, 19, {window, k, window == 5 ? 10 : 1});
    harris_case("c_tall", noise(6, 80, 6, 256), 6, 80, {3, 4, 0});

    // Each window and mapping the corners' setup offers, with a few K and thresholds: the least,
    // the default and the most of each.
    const std::vector<CornersSetup> setups = {
        {{3, 4, 1}, Mapping::Stretch}, {{5, 1, 0}, Mapping::Absolute},
        {{7, 25, 10}, Mapping::Clamp}, {{3, 10, 50}, Mapping::Offset},
        {{5, 4, 1}, Mapping::Offset},  {{7, 4, 100}, Mapping::Absolute},
        {{7, 1, 1}, Mapping::Stretch},
    };
    for (const auto& [picture_name, picture] : pane_pictures()) {
        for (std::size_t i = 0; i < setups.size(); ++i)
            corners_panes("p_" + picture_name + "_" + std::to_string(i), picture, setups[i]);
        lines_panes("l_" + picture_name + "_default", picture, 0, 10);
        lines_panes("l_" + picture_name + "_given", picture, 3, 2);
        lines_panes("l_" + picture_name + "_many", picture, 1, 40);
        // Every line the default least keeps, up to the most the setup offers.
        lines_panes("l_" + picture_name + "_all", picture, 0, 100);
    }
    // A pixel whose R falls just short of the threshold, 100 R = 2 782 400 against
    // 23 · 120 976 = 2 782 448: not a corner, though the threshold's share is not whole.
    corners_panes("p_short_of_threshold",
                  drawn({"1011101", "1011101", "1101010", "1101101", "0011011", "0101110"}),
                  {{3, 4, 23}, Mapping::Stretch});
    return 0;
}
