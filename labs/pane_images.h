#pragma once

#include <QImage>
#include <map>
#include <memory>

#include "lab.h"
#include "picture.h"

// Between the arithmetic's pictures and the panes' images, in one place.
namespace pane_images {

// A picture's colours as the arithmetic reads them.
kernels::Picture to_picture(const QImage& image);
// The same, shared, with its planes (kernels::SourcePlanes) made in the same pass, for the Labs
// of it to take.
std::shared_ptr<const kernels::Picture> to_shared_picture(const QImage& image);
// A result as a pane shows it; a pixel the step did not draw keeps `undrawn`, the pane's own
// background, as in the designed windows. A grey result is one byte a pixel.
QImage to_image(const kernels::Picture& picture, QRgb undrawn);
// `wide`: at 32 bits a pixel whatever the pane, as a pane on the screen keeps it.
QImage to_image(const kernels::BytePane& pane, QRgb undrawn, bool wide = false);
// A large result as its pane keeps it, in the fewest bytes: a grey pane or one of few colours
// is its own bytes, taken rather than copied, its undrawn pixels set to `undrawn`; a colour one
// is three bytes a pixel.
QImage to_pane_image(kernels::BytePane&& pane, QRgb undrawn);
// A lab's result panes as to_pane_image() makes each of byte_panes(made), a colour pane's three
// bytes a pixel written by the arithmetic straight into its image rather than through planes.
// `kept`: the last result's colour images of panes this one leaves as they were, taken again and
// read for G rather than made again.
std::map<Role, QImage> lab_pane_images(const kernels::Lab& lab, kernels::BytePanes made,
                                       QRgb undrawn, const std::map<Role, QImage>& kept = {});
// A picture as the source pane keeps it: as it is where a pane can, uncopied.
QImage to_pane_image(const QImage& picture);

}  // namespace pane_images
