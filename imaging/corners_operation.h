#pragma once

#include <memory>
#include <vector>

#include "corners_setup.h"
#include "harris.h"
#include "operation_value.h"

namespace kernels {

// Harris and Stephens' corners as an operation: the source, the products Ixx, Iyy and Ixy of the
// Sobel sums (mapped to bytes as the lab maps a sum), R, and the grey source with each corner in
// red. R and the corners are worked out once, in bulk, when the operation is made; every pane
// is made from them when asked.
class CornersOperation : public OperationValue {
public:
    CornersOperation(const CornersSetup& setup, std::shared_ptr<const Picture> picture);

    const CornersSetup& corners_setup() const { return setup_; }
    const HarrisMap& map() const { return map_; }
    const std::vector<HarrisCorner>& corners() const { return corners_; }
    const Buffer<std::uint8_t>& grey() const { return grey_; }

    static const std::vector<Role>& all_roles();
    // The colour a corner is marked in.
    static ColourValue mark();

    const char* key() const override { return "corners"; }
    const char* title() const override;
    std::vector<Role> roles() const override { return all_roles(); }
    std::pair<int, int> pane_size(Role role) const override;
    Caption caption(Role role) const override;
    ColourValue step(Role role, int x, int y, Recorder& recorder) const override;
    ColourValue pixel(Role role, int x, int y) const override;
    std::shared_ptr<const BytePane> pane(Role role) const override;
    const Picture* source() const override { return picture_.get(); }
    Undrawn undrawn() const override { return Undrawn::White; }
    std::vector<std::string> chosen() const override;
    SetupValues setup() const override;

private:
    ColourValue worked(Role role, int x, int y, Recorder* recorder) const;
    const Buffer<std::int32_t>& products(Role role) const;
    bool is_corner(int x, int y) const;

    CornersSetup setup_;
    std::shared_ptr<const Picture> picture_;
    Buffer<std::uint8_t> grey_;
    HarrisMap map_;
    HarrisProducts products_;
    std::pair<int, int> range_xx_, range_yy_, range_xy_;  // each product's smallest and largest
    std::vector<HarrisCorner> corners_;
    std::vector<bool> corner_at_;  // row by row
};

// The R pane's byte for R · 100 = `response`: 255 × max(R, 0) / the largest, rounded half away
// from zero, exactly as harris_pane() has it.
int harris_byte(std::int64_t response, std::int64_t largest);

}  // namespace kernels
