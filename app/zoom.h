#pragma once

#include <QSize>
#include <QStringList>

#include "command_line.h"

class QScreen;

// The projector's zoom: every control, caption and text of every window N times its size (N = 1,
// 2 or 3), or as large as the screen takes ("fit"). A zoom that would make a window larger than
// its screen is cut to the largest that fits, which may be fractional (1.4 ×); a picture pixel is
// still a whole number of screen pixels, never smoothed. It is the platform's own scale, so that
// the windows' coordinates stay picture pixels; such a scale is fixed when the program starts, so
// a new zoom starts the program again where the learner was.
namespace zoom {

inline constexpr int Smallest = 1, Largest = 3;
// The zoom chosen as "as large as fits the screen".
inline constexpr int Fit = command_line::ZoomToFit;

// The zoom chosen from the windows last time (1 … 3, or Fit), else 1.
int remembered();
void remember(int zoom);

// Before the application object exists: the zoom of this start, from --zoom or else the one
// remembered, set as the platform's scale for the screen the windows open on. 1 changes nothing.
void prepare(const QStringList& arguments);

// The zoom this run was asked for (1 … 3, or Fit), and the scale it has on this screen.
int current();
double scale();

// The largest scale (in steps of 0.05, at least 1, at most 4) at which every designed window,
// with its frame, fits `room`: the screen's available area at the desktop's own scale.
double fitting(const QSize& room);
// The scale of `chosen` (1 … 3, or Fit) on a screen of `room`.
double scale_for(int chosen, const QSize& room);
// What edgelab sets the platform's scale to, over the desktop's own: `desktop` × `scale`, never
// past 4 unless the desktop itself asks for more.
double platform_scale(double desktop, double scale);

// The largest scale at which the windows fit `screen` (the one measured at the start, where it
// was).
double fits(const QScreen* screen);

// How the zoom is said to the learner: "2", "1.4", in the language's digits.
QString said(double scale);

}  // namespace zoom
