#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;

// A window of the program. It is loaded (its Form_Load runs) the first time it is shown, hidden
// and shown again at will, and unloaded for good: an unloaded window is destroyed, and the next
// use creates a new one. Closing it through its frame ends the program.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    void Show();
    void Hide();
    void Unload();

    bool loaded() const { return loaded_; }
    int ScaleMode() const { return scale_mode_; }
    void setScaleMode(int mode) { scale_mode_ = mode; }

    // The windows alive right now, so that a test can see that none is left behind.
    static int live();

protected:
    virtual void Form_Load() {}

    // Routes a button's Click to a handler of this window through the runtime's dispatch.
    template <class Window>
    void on_click(QAbstractButton* button, void (Window::*handler)()) {
        connect_click(button, [this, handler] { (static_cast<Window*>(this)->*handler)(); });
    }

    void closeEvent(QCloseEvent* event) override;
    // Return and Enter press the focused button, as Space does: a forms button presses on either.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connect_click(QAbstractButton* button, std::function<void()> handler);
    void size_labels_to_text();
    void apply_fonts();

    bool loaded_ = false;
    int scale_mode_ = 1;
};
