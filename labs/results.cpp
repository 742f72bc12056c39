/*
 * Presents the panes of one operation as Qt images, captions and sizes, and passes requests to
 * explain a pixel on to it. The constructor reads roles, sizes, captions, background and chosen
 * lines once; images and steps are asked of the operation at each call. The two factories build
 * the operation from a setup and a picture, then wrap it.
 */
#include "results.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "canny_operation.h"
#include "captions.h"
#include "lab_operation.h"
#include "pane_images.h"
#include "recorder.h"

// The operation must not be null. roles_ is filled through operation_, which works because
// operation_ is declared first and so is initialized first.
Results::Results(std::shared_ptr<const kernels::OperationValue> operation)
    : operation_(std::move(operation)), roles_(operation_->roles()) {
    for (const Role role : roles_) {
        const auto [w, h] = operation_->pane_size(role);
        sizes_[role] = QSize(w, h);
        captions_[role] = captions::text(operation_->caption(role));
    }
    // Undrawn pixels keep a pane's background, the button colour its palette gives it.
    if (operation_->undrawn() == kernels::OperationValue::Undrawn::Background)
        background_ = QGuiApplication::palette().color(QPalette::Button).rgb();
    for (const std::string& line : operation_->chosen()) chosen_ << QString::fromStdString(line);
}

Results::~Results() = default;

const char* Results::title() const {
    return operation_->title();
}

const char* Results::key() const {
    return operation_->key();
}

QString Results::caption(Role role) const {
    const auto found = captions_.find(role);
    return found == captions_.end() ? QString() : found->second;
}

QSize Results::pane_size(Role role) const {
    const auto found = sizes_.find(role);
    return found == sizes_.end() ? QSize() : found->second;
}

QImage Results::image(Role role) const {
    // The source is drawn whole: nothing of it shows the background.
    if (role == Role::Source) {
        // Where the operation has no separate source picture, its Source pane is drawn instead.
        if (const kernels::Picture* source = operation_->source())
            return pane_images::to_image(*source, 0);
        return pane_images::to_image(*operation_->pane(role), 0);
    }
    return pane_images::to_image(*operation_->pane(role), background_);
}

QImage Results::image(Role role, const QRect& part) const {
    // The part is cut to the pane, so the image can be smaller than asked: QRect(-2, -2, 5, 5)
    // gives 3 by 3 pixels from the pane's top left corner, and a part wholly outside gives an
    // empty image.
    const QRect inside = part.intersected(QRect(QPoint(), pane_size(role)));
    QImage image(inside.size(), QImage::Format_RGB32);
    for (int y = 0; y < inside.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < inside.width(); ++x) {
            const ColourValue c = operation_->pixel(role, inside.x() + x, inside.y() + y);
            const auto [r, g, b] = channels_of(c);
            line[x] = c == NoPixel ? background_ : qRgb(r, g, b);
        }
    }
    return image;
}

bool Results::explain(Role role, int x, int y, Recorder& recorder) {
    // False leaves the recorder untouched; true is also returned where the step gives NoPixel,
    // with drawn and computed then false.
    if (role == Role::Source || pane_size(role).isEmpty()) return false;
    recorder.result = operation_->step(role, x, y, recorder);
    recorder.drawn = recorder.computed = recorder.result != NoPixel;
    return true;
}

std::unique_ptr<Results> Results::of_lab(const kernels::Setup& setup, const QImage& picture) {
    // The picture and its planes read in one pass.
    return std::make_unique<Results>(std::make_shared<const kernels::LabOperation>(
        setup, pane_images::to_shared_picture(picture)));
}

std::unique_ptr<Results> Results::of_canny(const kernels::CannySetup& setup,
                                           const QImage& picture) {
    return std::make_unique<Results>(
        std::make_shared<const kernels::CannyOperation>(setup, pane_images::to_picture(picture)));
}
