#include "canny_operation.h"

#include <cmath>

// Marks the captions for Qt's translation tools, which read this file too; the library itself
// has no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace kernels {

namespace {

// The stages' captions; %1 and %2 are filled from the setup or the magnitudes' scale.
struct RoleCaption {
    Role role;
    const char* text;
};
constexpr RoleCaption CannyCaptions[] = {
    {Role::Source, QT_TRANSLATE_NOOP("EdgePipeline", "Source")},
    {Role::Smoothed, QT_TRANSLATE_NOOP("EdgePipeline", "Smoothed (σ %1)")},
    {Role::Magnitude, QT_TRANSLATE_NOOP("EdgePipeline", "Magnitude (%1)")},
    {Role::Direction, QT_TRANSLATE_NOOP("EdgePipeline", "Direction")},
    {Role::Thinned, QT_TRANSLATE_NOOP("EdgePipeline", "Thinned (%1)")},
    {Role::Thresholds, QT_TRANSLATE_NOOP("EdgePipeline", "Thresholds (%1, %2)")},
    {Role::Edges, QT_TRANSLATE_NOOP("EdgePipeline", "Edges")},
};

}  // namespace

Caption canny_caption(Role role, const CannySetup& setup, double largest) {
    using Form = Caption::Number::Form;
    for (const RoleCaption& caption : CannyCaptions) {
        if (caption.role != role) continue;
        Caption made{"EdgePipeline", caption.text};
        switch (role) {
            case Role::Smoothed:
                made.numbers = {{Form::Tenths, setup.sigma_tenths}};
                break;
            case Role::Magnitude:
            case Role::Thinned:
                made.numbers = {{Form::Scale, int(std::lround(largest))}};
                break;
            case Role::Thresholds:
                made.numbers = {{Form::Whole, setup.low}, {Form::Whole, setup.high}};
                break;
            default:
                break;
        }
        return made;
    }
    return {};
}

CannyOperation::CannyOperation(const CannySetup& setup, Picture picture)
    : canny_(std::make_shared<const Canny>(setup, std::move(picture))) {}

OperationValue::SetupValues CannyOperation::setup() const {
    SetupValues values;
    for (const setup_fields::PipelineField& field : setup_fields::pipeline_fields())
        values.emplace_back(&field, field.get(canny_->setup()));
    return values;
}

const char* CannyOperation::title() const {
    return QT_TRANSLATE_NOOP("operations", "Edge pipeline");
}

std::pair<int, int> CannyOperation::pane_size(Role) const {
    return {canny_->width(), canny_->height()};
}

Caption CannyOperation::caption(Role role) const {
    return canny_caption(role, canny_->setup(), canny_->largest_magnitude());
}

ColourValue CannyOperation::step(Role role, int x, int y, Recorder& recorder) const {
    return canny_->pane_pixel(role, x, y, &recorder);
}

ColourValue CannyOperation::pixel(Role role, int x, int y) const {
    return canny_->pane_pixel(role, x, y);
}

std::shared_ptr<const BytePane> CannyOperation::pane(Role role) const {
    return std::make_shared<const BytePane>(canny_->byte_pane(role));
}

}  // namespace kernels
