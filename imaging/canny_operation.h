#pragma once

#include <memory>

#include "canny.h"
#include "operation_value.h"

namespace kernels {

// The edge pipeline as an operation: its stages (Canny) for one setup on one picture, each
// pane made in bulk when asked for.
class CannyOperation : public OperationValue {
public:
    CannyOperation(const CannySetup& setup, Picture picture);

    const Canny& canny() const { return *canny_; }

    const char* key() const override { return "canny"; }
    const char* title() const override;
    std::vector<Role> roles() const override { return Canny::roles(); }
    std::pair<int, int> pane_size(Role role) const override;
    Caption caption(Role role) const override;
    ColourValue step(Role role, int x, int y, Recorder& recorder) const override;
    ColourValue pixel(Role role, int x, int y) const override;
    std::shared_ptr<const BytePane> pane(Role role) const override;
    // Every stage draws every pixel; white stands for none, as the pipeline's window has it.
    Undrawn undrawn() const override { return Undrawn::White; }
    SetupValues setup() const override;

private:
    std::shared_ptr<const Canny> canny_;
};

// The caption above an edge pipeline stage's pane: the magnitudes' scale is given by the
// largest magnitude.
Caption canny_caption(Role role, const CannySetup& setup, double largest);

}  // namespace kernels
