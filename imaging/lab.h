#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "border.h"
#include "buffer.h"
#include "direction.h"
#include "kernel.h"
#include "magnitude.h"
#include "mapping.h"
#include "otsu.h"
#include "pane_role.h"
#include "picture.h"
#include "rank.h"
#include "response.h"
#include "threshold.h"
#include "weighted_sum.h"
#include "zero_crossings.h"

class Recorder;

namespace kernels {

// Panes made in bulk, by role.
using BytePanes = std::map<Role, BytePane>;

// Columns x0 … x1 of row y of a pane's colours, three bytes a pixel, red first, from `rgb` on
// (pixel x at rgb + 3x): a colour pane's three planes interleaved, a grey one's byte thrice, a
// pane of few colours by its table.
void interleaved_row(const BytePane& pane, int y, int x0, int x1, std::uint8_t* rgb);

// A colour pane written as three bytes a pixel, red first (as interleaved_row() lays them out),
// for a window that shows it rather than keeps its planes: row y starts at y · stride. Only the
// drawn columns of the drawn rows are written. `held`: instead, bytes that hold this pane already,
// made by a Lab of the same kernel and arithmetic on the same picture, read and not written.
struct RgbPane {
    std::uint8_t* bytes = nullptr;
    const std::uint8_t* held = nullptr;
    std::size_t stride = 0;
};
// Where byte_panes() may write a colour pane of width × height as three bytes a pixel; asked
// only for the panes the bulk can write so, on the calling thread. A place with neither bytes
// nor held bytes leaves that pane in planes.
using RgbPlaces = std::function<RgbPane(Role role, int width, int height)>;

// A row of 0xAARRGGBB pixels as the arithmetic's packed values and its three planes; the bits in
// which its channels differ anywhere, 0 for a grey row.
unsigned split_row(const std::uint32_t* argb, int count, ColourValue* pixels, std::uint8_t* red,
                   std::uint8_t* green, std::uint8_t* blue);

// A row of grey bytes as the arithmetic's packed values and its one plane.
void grey_row(const std::uint8_t* grey, int count, ColourValue* pixels, std::uint8_t* plane);

// A source picture's channels as the arithmetic reads them: one plane of bytes a channel, one
// after the other; a grey picture keeps one, as one channel worked stands for three. Found in
// bands, once a picture: every Lab of the same shared picture (every edit of a setup) takes the
// planes made for the first.
struct SourcePlanes {
    bool grey = true;
    std::array<Buffer<std::uint8_t>, 3> planes;
    int channel_count() const { return grey ? 1 : 3; }
    // The planes of `picture`, made now.
    static std::shared_ptr<const SourcePlanes> of(const Picture& picture);
    // The same, or those made already for this shared picture, if it was the last one asked of.
    static std::shared_ptr<const SourcePlanes> of(const std::shared_ptr<const Picture>& picture);
    // Planes made beside the picture (in the pass that made the picture itself), for of() to
    // give for it.
    static void keep(const std::shared_ptr<const Picture>& picture,
                     std::shared_ptr<const SourcePlanes> planes);
    // Lets go of the planes kept for pictures no longer held, before a new picture's are made:
    // their blocks are then the new planes'.
    static void let_go_of_gone();
};

// The kernel lab's arithmetic for one setup on one source picture, composed of the concepts'
// functions (border rules, weighted sums, mapping, magnitude, rank, threshold and Otsu, zero
// crossings, direction, response). Each pane has one per-pixel step; drawing a pane, explaining
// a pixel and the command line all call it, the explanation with a recorder that notes every
// cell read and every value on the way. The bulk calls the same functions a row at a time.
class Lab {
public:
    Lab(Setup setup, const Picture& source);
    // The same on a shared picture, which a setup without noise reads as it is, uncopied. Where
    // Otsu's threshold is chosen, the panes it was chosen from go to `made`, if given, for
    // byte_panes() to take rather than compute again.
    Lab(Setup setup, std::shared_ptr<const Picture> source, BytePanes* made = nullptr);

    const Setup& setup() const { return setup_; }
    const Picture& source() const { return *source_; }  // with its noise

    // The panes: the source, then the result or Gx, Gy and G, then the threshold and the
    // direction where the setup asks for them.
    std::vector<Role> roles() const;

    // One pixel of a result pane (Result, Gx or Gy): the kernel's sum, divided and rounded,
    // mapped, cut; NoPixel where the pane is not drawn.
    ColourValue kernel_pixel(Role role, int x, int y, Recorder* recorder = nullptr) const;
    // G, from the Gx and Gy pixels as their panes hold them, or from the sums.
    ColourValue g_pixel(ColourValue gx, ColourValue gy, int x, int y,
                        Recorder* recorder = nullptr) const;
    // The threshold pane's pixel at (x, y), from the result's pixel there (G for a pair): white
    // where a channel is at least the threshold.
    ColourValue threshold_pixel(ColourValue result, int x, int y,
                                Recorder* recorder = nullptr) const;

    // Whether a result pane draws (x, y) at all: not before the first row and column, nor,
    // with the undrawn rule, where its kernel reaches outside the picture.
    bool drawn(Role role, int x, int y) const;
    // The direction of (Gx, Gy) from the sums as a hue, its strength as brightness.
    ColourValue direction_pixel(int x, int y, Recorder* recorder = nullptr) const;
    // That direction's angle in whole degrees, 0 … 359, as its hue shows it; none where the
    // pane draws nothing.
    std::optional<int> direction_degrees(int x, int y) const;
    // A rank filter's pixel: the neighbourhood's values channel by channel, sorted, the one at
    // the rank's place (or the largest less the smallest).
    ColourValue rank_pixel(int x, int y, Recorder* recorder = nullptr) const;
    // White where the sum here is above 0 and a neighbour across or down has one below 0 that
    // is at least the step lower; black elsewhere.
    ColourValue zero_crossing_pixel(int x, int y, Recorder* recorder = nullptr) const;
    // The kernel's sum at (x, y) as the zero crossings read it: on the grey of a colour picture.
    std::optional<int> signed_sum(int x, int y, Recorder* recorder = nullptr) const;
    // A cell of a frequency response pane (Response, ResponseGx or ResponseGy).
    ColourValue response_pixel(Role role, int x, int y, Recorder* recorder = nullptr) const;
    const Response& response_of(Role role) const;
    // The size of a pane: the picture's, or the 64 × 64 of a frequency response.
    std::pair<int, int> pane_size(Role role) const;

    // The kernel's divided and rounded sum at (x, y), channel by channel; none where the pixel
    // is not drawn (before the first row or column, or reaching outside with the undrawn rule).
    std::optional<std::array<int, 3>> sums(const Kernel& kernel, int x, int y,
                                           Recorder* recorder = nullptr) const;

    // Every pane, whole, equal to what the steps draw pixel by pixel, computed in bulk without a
    // recorder: whole rows at a time, in bands on every core.
    std::map<Role, Picture> panes() const;
    // The result panes (every pane but the source) in bytes, as panes() has them: the bulk's own
    // form, a quarter of the memory for a grey picture. Those in `made` (from the constructor)
    // are taken as they are.
    BytePanes byte_panes(BytePanes made = {}) const;
    // The same, with the colour panes `places` gives a place for written there, three bytes a
    // pixel, rather than into planes: such a pane comes back with its size and drawn area but no
    // bytes. The bytes are those of byte_panes(), interleaved.
    BytePanes byte_panes(BytePanes made, const RgbPlaces& places) const;

    // How many drawn pixels of the pane the threshold reads (G for a pair, else the result)
    // have each value as their strongest channel: what Otsu's threshold is chosen from.
    std::array<std::uint64_t, 256> thresholded_histogram() const;
    // One pixel of any result pane by its own step, as drawing and the explanation run it:
    // `read` gives what another pane holds at a pixel (G reads its Gx and Gy back, the threshold
    // its result). NoPixel where the pane does not draw it.
    using PaneReader = std::function<ColourValue(Role pane, int x, int y)>;
    ColourValue pixel(Role role, int x, int y, const PaneReader& read,
                      Recorder* recorder = nullptr) const;

private:
    ColourValue role_pixel(Role role, int x, int y, const PaneReader& read,
                           Recorder* recorder) const;
    const Kernel& kernel_of(Role role) const;
    bool drawn(const Kernel& kernel, int x, int y) const;
    int map(Role role, int value, int channel, Recorder* recorder) const;
    std::pair<int, int> range_of(Role role) const;
    std::array<int, 3> magnitude(const std::array<int, 3>& gx, const std::array<int, 3>& gy,
                                 int channel_count, Recorder* recorder) const;
    void find_stretch_ranges();
    // A cell of the source at (sx, sy) under the border rule, noted as read.
    std::array<int, 3> cell(int sx, int sy, Recorder* recorder) const;
    const std::vector<Tap>& taps_of(const Kernel& kernel, std::vector<Tap>& spare) const;

    // The bulk: one row of a kernel's divided sums for one channel, across the picture's width
    // (`padded` is scratch of width + MaxSide × 2), as sums() gives them where drawn.
    void row_sums(const Kernel& kernel, int y, int channel, int* out, std::uint8_t* padded) const;
    struct RankScratch;
    // One row of a rank filter's bytes for one channel.
    void rank_row(int y, int channel, std::uint8_t* out, RankScratch& scratch) const;
    BytePane rank_pane() const;
    BytePane zero_crossing_pane() const;
    // The rectangle a pane draws: columns x0 … x1 and rows y0 … y1, empty where x1 < x0.
    struct Drawn {
        int x0, x1, y0, y1;
    };
    Drawn drawn_area(const Kernel& kernel) const;
    Drawn drawn_area(Role role) const;
    struct Scratch;
    // Row y of a channel padded for any kernel, kept in the scratch for the rows after.
    const std::uint8_t* padded_row(int channel, int y, Scratch& scratch) const;
    // A result pane's row (Result, Gx or Gy) in bytes straight from the padded rows, where
    // row_bytes() can make it; false elsewhere.
    bool byte_row(Role role, int y, int channel, std::uint8_t* out, Scratch& scratch) const;
    void role_row(Role role, int y, int channel, Scratch& scratch) const;
    BytePane kernel_pane(Role role, const RgbPlaces& places = {}) const;
    void pair_panes(BytePane& gx, BytePane& gy, BytePane& g, const RgbPlaces& places = {}) const;
    // The pane the threshold reads, with the panes made on the way to it (a pair's Gx and Gy).
    BytePanes thresholded_panes() const;
    int channel_count() const { return grey_ ? 1 : 3; }

    Setup setup_;
    std::shared_ptr<const Picture> source_;
    std::shared_ptr<const SourcePlanes> source_planes_;
    const std::uint8_t* plane(int channel) const {
        return source_planes_->planes[std::size_t(channel)].data();
    }
    bool grey_ = true;
    std::vector<Tap> taps_x_, taps_y_;
    BorderMap borders_;
    // The smallest and largest value a stretched pane maps, by role.
    std::map<Role, std::pair<int, int>> ranges_;
    // The same kernel on the grey of a colour picture, for the zero crossings.
    std::shared_ptr<const Lab> grey_lab_;
    std::optional<Response> response_x_, response_y_;
    std::vector<Comparator> network_;  // a median's, for the bulk
};

}  // namespace kernels
