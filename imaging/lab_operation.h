#pragma once

#include <memory>

#include "lab.h"
#include "operation_value.h"

namespace kernels {

// The kernel lab as an operation: its arithmetic (Lab) for one setup on one picture, its
// panes made in bulk once, as the lab shows them.
class LabOperation : public OperationValue {
public:
    // The picture is read as it is, uncopied, unless the setup adds noise.
    LabOperation(const Setup& setup, std::shared_ptr<const Picture> picture);

    const Lab& lab() const { return *lab_; }

    const char* key() const override { return "lab"; }
    const char* title() const override;
    std::vector<Role> roles() const override { return lab_->roles(); }
    std::pair<int, int> pane_size(Role role) const override { return lab_->pane_size(role); }
    Caption caption(Role role) const override;
    ColourValue step(Role role, int x, int y, Recorder& recorder) const override;
    ColourValue pixel(Role role, int x, int y) const override;
    std::shared_ptr<const BytePane> pane(Role role) const override;
    const Picture* source() const override { return &lab_->source(); }
    std::vector<std::string> chosen() const override;
    SetupValues setup() const override;

private:
    Setup asked_;  // the setup the lab keeps has the threshold Otsu's way chose
    std::shared_ptr<const Lab> lab_;
    std::shared_ptr<const BytePanes> panes_;  // every pane but the source
};

// The caption above a kernel lab pane, in the lab's window as in its results.
Caption lab_caption(Role role);

}  // namespace kernels
