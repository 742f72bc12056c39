#pragma once

#include <QImage>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "canny.h"
#include "explain_door.h"
#include "kernel.h"

namespace kernels {
class OperationValue;
}

// What the command line writes for the windows beyond the design, computed once from the
// arithmetic with no window: each pane as the window would show it, and any pixel explained by
// the same step the window runs. Made from any operation, without naming its kind.
class Results : public ExplainDoor {
public:
    explicit Results(std::shared_ptr<const kernels::OperationValue> operation);
    ~Results() override;

    const kernels::OperationValue& operation() const { return *operation_; }
    // In English, translated in the context "operations".
    const char* title() const;

    const std::vector<Role>& roles() const { return roles_; }
    // A pane as the window would show it, made when asked, so that a large picture's panes need
    // not all be held at once; a grey pane at one byte a pixel.
    QImage image(Role role) const;
    // A part of a pane, pixel for pixel as image(role) shows it, made from that part alone: a
    // worksheet reads only the cells around the pixels it asks about.
    QImage image(Role role, const QRect& part) const;
    // The colour an undrawn pixel shows.
    QRgb background() const { return background_; }

    // What the computation chose that the files do not say, a line each for standard output
    // ("threshold 87" where Otsu's way chose the threshold).
    const QStringList& chosen() const { return chosen_; }

    const char* key() const override;
    QString caption(Role role) const override;
    QSize pane_size(Role role) const override;
    bool explain(Role role, int x, int y, Recorder& recorder) override;

    // The kernel lab's panes for a setup on a picture (its noise added as the lab adds it).
    static std::unique_ptr<Results> of_lab(const kernels::Setup& setup, const QImage& picture);
    // The edge pipeline's stages.
    static std::unique_ptr<Results> of_canny(const kernels::CannySetup& setup,
                                             const QImage& picture);

private:
    std::shared_ptr<const kernels::OperationValue> operation_;
    std::vector<Role> roles_;
    std::map<Role, QSize> sizes_;
    std::map<Role, QString> captions_;
    QRgb background_ = 0xFFFFFFFF;
    QStringList chosen_;
};
