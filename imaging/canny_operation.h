#pragma once

#include <memory>

#include "canny.h"
#include "hough.h"
#include "operation_value.h"

namespace kernels {

// The edge pipeline as an operation: its stages (Canny) for one setup on one picture, each
// pane made in bulk when asked for.
class CannyOperation : public OperationValue {
public:
    CannyOperation(const CannySetup& setup, Picture picture);
    // Over stages computed already, as a window holds them; the lines are found here where the
    // setup asks for them.
    explicit CannyOperation(std::shared_ptr<const Canny> canny);

    const Canny& canny() const { return *canny_; }
    // The straight lines after the edges, where the setup asks for them: the edges as bytes
    // (non-zero on an edge pixel), their votes and the lines kept. None otherwise.
    struct Lines {
        int width = 0, height = 0;
        Buffer<std::uint8_t> edges;
        HoughAccumulator accumulator;
        HoughSetup setup;
        int least = 1;  // the least votes of a line, as the setup makes it
        std::vector<HoughLine> kept;
    };
    const Lines* lines() const { return lines_.get(); }

    const char* key() const override { return "canny"; }
    const char* title() const override;
    std::vector<Role> roles() const override;
    std::pair<int, int> pane_size(Role role) const override;
    Caption caption(Role role) const override;
    ColourValue step(Role role, int x, int y, Recorder& recorder) const override;
    ColourValue pixel(Role role, int x, int y) const override;
    std::shared_ptr<const BytePane> pane(Role role) const override;
    // Every stage draws every pixel; white stands for none, as the pipeline's window has it.
    Undrawn undrawn() const override { return Undrawn::White; }
    SetupValues setup() const override;

private:
    ColourValue hough_step(Role role, int x, int y, Recorder* recorder) const;

    std::shared_ptr<const Canny> canny_;
    std::shared_ptr<const Lines> lines_;
};

// The straight lines of stages computed already: the votes of their edges and the lines kept.
std::shared_ptr<const CannyOperation::Lines> canny_lines(const Canny& canny);
// The same for another least votes and most lines than the stages' setup holds.
std::shared_ptr<const CannyOperation::Lines> canny_lines(const Canny& canny,
                                                         const HoughSetup& setup);
// The accumulator's cell (θ, ρ) and the lines pane's pixel by their steps, noting into
// `recorder` when there is one; NoPixel outside the pane.
ColourValue accumulator_pixel(const CannyOperation::Lines& lines, int theta, int row,
                              Recorder* recorder = nullptr);
ColourValue lines_pixel(const CannyOperation::Lines& lines, const Canny& canny, int x, int y,
                        Recorder* recorder = nullptr);
// The two panes in bulk: the votes scaled, 180 × (2D + 1); the grey source with the lines.
BytePane accumulator_pane(const CannyOperation::Lines& lines);
BytePane lines_pane(const CannyOperation::Lines& lines, const Canny& canny);
// The roles of the pipeline's panes for a setup: the stages, then the lines' where asked for.
std::vector<Role> canny_roles(const CannySetup& setup);

// The caption above an edge pipeline stage's pane: the magnitudes' scale is given by the
// largest magnitude.
Caption canny_caption(Role role, const CannySetup& setup, double largest);
// The caption above a pane of the lines: the votes' scale, or how many lines are kept.
Caption lines_caption(Role role, const CannyOperation::Lines& lines);

}  // namespace kernels
