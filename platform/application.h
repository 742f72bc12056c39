#pragma once

#include <QApplication>

// The application object: the program's name, and the fonts the layouts ask for mapped to fonts
// this system has (with Persian glyphs where the captions need them).
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // True when the windows can be shown somewhere: a display, or a platform chosen by hand.
    static bool has_display();
};
