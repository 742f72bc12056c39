#include "results.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "captions.h"
#include "lab.h"
#include "pane_images.h"
#include "recorder.h"

Results::~Results() = default;

QString Results::caption(Role role) const {
    const auto found = captions_.find(role);
    return found == captions_.end() ? QString() : found->second;
}

QSize Results::pane_size(Role role) const {
    if (std::find(roles_.begin(), roles_.end(), role) == roles_.end()) return {};
    const auto own = own_sizes_.find(role);
    return own == own_sizes_.end() ? size_ : own->second;
}

QImage Results::image(Role role, const QRect& part) const {
    const QRect inside = part.intersected(QRect(QPoint(), pane_size(role)));
    QImage image(inside.size(), QImage::Format_RGB32);
    for (int y = 0; y < inside.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < inside.width(); ++x) {
            const ColourValue c = pixel_of_(role, inside.x() + x, inside.y() + y);
            const auto [r, g, b] = channels_of(c);
            line[x] = c == NoPixel ? background_ : qRgb(r, g, b);
        }
    }
    return image;
}

bool Results::explain(Role role, int x, int y, Recorder& recorder) {
    if (role == Role::Source || pane_size(role).isEmpty()) return false;
    recorder.result = step_(role, x, y, &recorder);
    recorder.drawn = recorder.computed = recorder.result != NoPixel;
    return true;
}

std::unique_ptr<Results> Results::of_lab(const kernels::Setup& setup, const QImage& picture) {
    kernels::BytePanes made;  // on the way to Otsu's threshold
    // The picture and its planes read in one pass.
    auto lab = std::make_shared<kernels::Lab>(setup, pictures::to_shared_picture(picture), &made);
    auto panes = std::make_shared<kernels::BytePanes>(lab->byte_panes(std::move(made)));
    std::unique_ptr<Results> results(new Results);
    results->key_ = "lab";
    results->roles_ = lab->roles();
    results->size_ = QSize(lab->source().width, lab->source().height);
    for (const Role role : results->roles_) {
        results->captions_[role] = captions::of_lab(role);
        if (const auto [w, h] = lab->pane_size(role); QSize(w, h) != results->size_)
            results->own_sizes_[role] = QSize(w, h);
    }
    // Undrawn pixels keep a pane's background, the button colour its palette gives it.
    const QRgb background = QGuiApplication::palette().color(QPalette::Button).rgb();
    results->image_of_ = [lab, panes, background](Role role) {
        return role == Role::Source ? pictures::to_image(lab->source(), 0)
                                    : pictures::to_image(panes->at(role), background);
    };
    results->pixel_of_ = [lab, panes](Role role, int x, int y) {
        return role == Role::Source ? lab->source().at(x, y) : panes->at(role).at(x, y);
    };
    results->background_ = background;
    // G reads its Gx and Gy as their panes hold them, the threshold its result.
    results->step_ = [lab, panes](Role role, int x, int y, Recorder* recorder) {
        return lab->pixel(
            role, x, y,
            [&panes](Role pane, int px, int py) {
                const auto found = panes->find(pane);
                return found == panes->end() ? NoPixel : found->second.at(px, py);
            },
            recorder);
    };
    if (setup.otsu && lab->setup().threshold)
        results->chosen_ << QStringLiteral("threshold %1").arg(*lab->setup().threshold);
    results->keep_ = lab;
    return results;
}

std::unique_ptr<Results> Results::of_canny(const kernels::CannySetup& setup,
                                           const QImage& picture) {
    auto canny = std::make_shared<kernels::Canny>(setup, pictures::to_picture(picture));
    std::unique_ptr<Results> results(new Results);
    results->key_ = "canny";
    results->roles_ = kernels::Canny::roles();
    results->size_ = QSize(canny->width(), canny->height());
    for (const Role role : results->roles_)
        results->captions_[role] = captions::of_canny(role, setup, canny->largest_magnitude());
    results->image_of_ = [canny](Role role) {
        return pictures::to_image(canny->byte_pane(role), 0xFFFFFFFF);
    };
    results->pixel_of_ = [canny](Role role, int x, int y) { return canny->pane_pixel(role, x, y); };
    results->step_ = [canny](Role role, int x, int y, Recorder* recorder) {
        return canny->pane_pixel(role, x, y, recorder);
    };
    results->keep_ = canny;
    return results;
}
