/*
 * Writes pictures to disk and lays a window's panes out on one sheet. write() takes the format
 * from the name's ending and encodes into a QSaveFile, which replaces an earlier file only when
 * commit() succeeds. It returns the path written, or an empty string with the reason in *error.
 * sheet() draws the title and each pane under its caption, two to a row.
 */
#include "saving.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <vector>

#include "operation_window.h"

namespace saving {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("saving", text);
}

// An empty result stands for an ending that cannot be saved; write() reports it before it opens a
// file.
QByteArray format_for(const QString& suffix) {
    const QString s = suffix.toLower();
    if (s == QLatin1String("png")) return "png";
    if (s == QLatin1String("bmp")) return "bmp";
    if (s == QLatin1String("jpg") || s == QLatin1String("jpeg")) return "jpeg";
    return {};
}

struct Placed {
    const PictureBox* pane;
    QString caption;
};

}  // namespace

// error must not be null, since every failure writes to it. The path is taken by value because
// ".png" may be added, so callers should go by the returned one.
QString write(const QImage& image, QString path, QString* error) {
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    const QString name = QFileInfo(path).fileName();
    const QByteArray format = format_for(QFileInfo(path).suffix());
    if (format.isEmpty()) {
        *error = tr("edgelab cannot save “%1”: it saves PNG, BMP and JPEG pictures (name the file "
                    ".png, .bmp or .jpg).")
                     .arg(name);
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("edgelab cannot save “%1”: %2.").arg(name, file.errorString());
        return {};
    }
    QImageWriter writer(&file, format);
    if (format == "jpeg") writer.setQuality(95);
    if (!writer.write(image)) {
        // Drops what was encoded so far, so half a picture does not replace an existing file.
        file.cancelWriting();
        *error = tr("edgelab cannot save “%1”: %2.").arg(name, writer.errorString());
        return {};
    }
    // Buffered data is flushed and the file put in place here, so a failure may show only now.
    if (!file.commit()) {
        *error = tr("edgelab cannot save “%1”: %2. Any earlier file of that name is unchanged.")
                     .arg(name, file.errorString());
        return {};
    }
    return path;
}

QImage sheet(const OperationWindow& window, const QString& title) {
    // Each pane with the caption the layouts put above it.
    std::vector<Placed> placed;
    const auto caption = [&window](const char* label) {
        const auto* found = window.findChild<QLabel*>(QLatin1String(label));
        return found ? found->text() : QString();
    };
    // The order sets the places: source and result on top, Gx and Gy below if the window has them.
    placed.push_back({window.source(), caption("Label1")});
    placed.push_back({window.g(), caption("Label2")});
    if (window.gx()) placed.push_back({window.gx(), caption("Label3")});
    if (window.gy()) placed.push_back({window.gy(), caption("Label4")});

    const QFont font = QFont(QStringLiteral("DejaVu Sans"), 11);
    const QFontMetrics metrics(font);
    constexpr int Margin = 16, Cell = 226, Gap = 16;
    const int line = metrics.height() + 6;
    const int width = 2 * Margin + 2 * Cell + Gap;
    // Rounded up to whole rows: 2 panes give 3 / 2 = 1, 3 panes 2, and 4 panes 5 / 2 = 2.
    const int rows = int(placed.size() + 1) / 2;
    // Each row brings a gap below it; the last one's is taken off again and the margin put in its
    // place.
    const int height = Margin + line + rows * (line + Cell + Gap) - Gap + Margin;

    QImage result(width, height, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(Margin, Margin, width - 2 * Margin, line), Qt::AlignLeft, title);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Even places go left, odd ones right: the fourth pane, i = 3, stands at 16 + 242 = 258 in
        // the second row.
        const int left = Margin + int(i % 2) * (Cell + Gap);
        const int top = Margin + line + int(i / 2) * (line + Cell + Gap);
        painter.drawText(QRect(left, top, Cell, line), Qt::AlignHCenter | Qt::AlignTop,
                         placed[i].caption);
        painter.drawImage(left, top + line, placed[i].pane->image());
    }
    return result;
}

QString dialog_filter() {
    return tr("PNG picture (*.png)") + QStringLiteral(";;") + tr("BMP picture (*.bmp)") +
           QStringLiteral(";;") + tr("JPEG picture (*.jpg *.jpeg)");
}

}  // namespace saving
