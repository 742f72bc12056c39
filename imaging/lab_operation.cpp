/*
 * Does the lab's arithmetic once, in the constructor, and keeps a Lab and its byte panes, both
 * const from then on. Pixel and pane queries read the kept panes, while a step has the Lab work
 * out one pixel again with those panes to read from. The source stays in the Lab, not among the
 * panes, so pixel() and pane() branch on it first.
 */
#include "lab_operation.h"

// Marks the captions for Qt's translation tools, which read this file too; the library itself
// has no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace kernels {

namespace {

// The names of the gradient's panes are the same in every language.
struct RoleCaption {
    Role role;
    const char* context;
    const char* text;
};
constexpr RoleCaption LabCaptions[] = {
    {Role::Source, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Source")},
    {Role::Result, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Result")},
    {Role::Gx, nullptr, "Gx"},
    {Role::Gy, nullptr, "Gy"},
    {Role::G, nullptr, "G"},
    {Role::Threshold, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Threshold")},
    {Role::Direction, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Direction")},
    {Role::ZeroCrossings, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Zero crossings")},
    {Role::Response, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Frequency response")},
    {Role::ResponseGx, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Response of Gx")},
    {Role::ResponseGy, "KernelLab", QT_TRANSLATE_NOOP("KernelLab", "Response of Gy")},
};

}  // namespace

Caption lab_caption(Role role) {
    for (const RoleCaption& caption : LabCaptions)
        if (caption.role == role) return {caption.context, caption.text};
    // A role without a row gets the default caption: no context, empty text.
    return {};
}

LabOperation::LabOperation(const Setup& setup, std::shared_ptr<const Picture> picture)
    : asked_(setup) {
    BytePanes made;  // on the way to Otsu's threshold
    // The Lab must be built first: it may fill `made` with panes, which byte_panes() then takes
    // over by move. After that `made` is spent.
    auto lab = std::make_shared<const Lab>(setup, std::move(picture), &made);
    panes_ = std::make_shared<const BytePanes>(lab->byte_panes(std::move(made)));
    lab_ = std::move(lab);
}

OperationValue::SetupValues LabOperation::setup() const {
    SetupValues values;
    // Read from asked_, not from lab_->setup(), so a threshold asked for as Otsu's is reported
    // that way and not as the level chosen.
    for (const setup_fields::LabField& field : setup_fields::lab_fields())
        values.emplace_back(&field, field.get(asked_));
    return values;
}

const char* LabOperation::title() const {
    return QT_TRANSLATE_NOOP("operations", "Kernel lab");
}

Caption LabOperation::caption(Role role) const {
    return lab_caption(role);
}

// G reads its Gx and Gy as their panes hold them, the threshold its result.
ColourValue LabOperation::step(Role role, int x, int y, Recorder& recorder) const {
    return lab_->pixel(
        role, x, y,
        [this](Role pane, int px, int py) {
            const auto found = panes_->find(pane);
            // A pane that was not kept reads as NoPixel, the same as a pixel outside a pane's
            // drawn rectangle.
            return found == panes_->end() ? NoPixel : found->second.at(px, py);
        },
        &recorder);
}

ColourValue LabOperation::pixel(Role role, int x, int y) const {
    return role == Role::Source ? lab_->source().at(x, y) : panes_->at(role).at(x, y);
}

std::shared_ptr<const BytePane> LabOperation::pane(Role role) const {
    // The source is split into bytes anew on each call; source() gives it without that work.
    if (role == Role::Source) return std::make_shared<const BytePane>(source_pane(lab_->source()));
    // Shares ownership of the whole set while pointing at one pane, so a caller's pointer stays
    // valid after this operation is gone, and keeps all the panes alive with it.
    return {panes_, &panes_->at(role)};
}

std::vector<std::string> LabOperation::chosen() const {
    if (asked_.otsu && lab_->setup().threshold)
        return {"threshold " + std::to_string(*lab_->setup().threshold)};
    return {};
}

}  // namespace kernels
