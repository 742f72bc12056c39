#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// The program's one source picture, shown in the source pane of every operation window: the
// built-in photograph until the learner picks a pattern or opens a file.
class CurrentPicture : public QObject {
    Q_OBJECT

public:
    CurrentPicture();

    const QImage& picture() const { return picture_; }  // the designed windows' 226 × 226
    const QImage& whole() const { return whole_; }      // at its own size
    const QString& name() const { return name_; }       // a pattern's name, or the file's
    // How to find it again: a pattern's name, or the file's whole path.
    const QString& source() const { return source_; }
    // Whether the layouts' own picture still serves, so that nothing needs putting in.
    bool is_builtin() const { return builtin_; }

    // `whole` is the picture at its own size; none where it is the 226 × 226 one.
    void set(const QImage& picture, const QString& name, const QString& source = {},
             const QImage& whole = {});
    void reset();  // back to the photograph

signals:
    void changed();

private:
    QImage picture_, whole_;
    QString name_, source_;
    bool builtin_ = true;
};
