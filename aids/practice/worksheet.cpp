#include "worksheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <optional>

#include "explain_door.h"
#include "explain_panel.h"
#include "explanation.h"
#include "harris_cells.h"
#include "language.h"
#include "panes.h"
#include "questions.h"
#include "recorder.h"
#include "rules.h"
#include "safe_file.h"

namespace practice {

EDGELAB_DECLARE_TR("practice")

namespace {

constexpr int PerPage = 3;
constexpr int Dpi = 96;  // the panel's own measure, so that it prints at the size it shows

// The text with each bracketed group that fits on a line bound into one: its spaces made
// no-break, so that the line breaker never leaves "0)" alone at the head of a line.
QString bound(const QPainter& p, int width, const QString& text) {
    QString out = text;
    std::vector<qsizetype> opened;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == u'(' || c == u'[') opened.push_back(i);
        if ((c != u')' && c != u']') || opened.empty()) continue;
        const qsizetype from = opened.back();
        opened.pop_back();
        if (!opened.empty()) continue;  // the outermost group is bound whole
        if (p.fontMetrics().horizontalAdvance(out.mid(from, i - from + 1)) > width) continue;
        for (qsizetype j = from; j < i; ++j)
            if (out[j] == u' ') out[j] = QChar::Nbsp;
    }
    return out;
}

// Draws `text` wrapped at the width of `area` from its top, and returns its height.
int draw_paragraph(QPainter& p, const QRect& area, const QString& text) {
    const QString kept = bound(p, area.width(), text);
    const QRectF needed = p.boundingRect(QRectF(area.left(), area.top(), area.width(), 1e6), kept,
                                         language::paragraph());
    p.drawText(QRectF(area.left(), area.top(), area.width(), needed.height()), kept,
               language::paragraph());
    return int(std::ceil(needed.height()));
}

int height_of(QPainter& p, int width, const QString& text) {
    return int(std::ceil(
        p.boundingRect(QRectF(0, 0, width, 1e6), bound(p, width, text), language::paragraph())
            .height()));
}

QFont font_of(double points, bool bold = false) {
    QFont font = language::panel_font(points);
    font.setBold(bold);
    return font;
}

struct Exercise {
    Question question;
    Explanation explanation;
    Solution solution;
};

QString heading(const Panes& panes, int number, const Exercise& e) {
    return tr("%1. %2, pixel %3")
        .arg(language::number(number), panes.door.caption(e.question.role),
             language::point(e.question.x, e.question.y));
}

// The most cells the panel shows on each side of its pixel.
constexpr int Reach = 12;

// The explanation with its pixel and cells counted from `origin`: the panel is given only the
// part of the pane around the pixel, so that a very large pane is never copied whole.
Explanation seen_from(Explanation e, const QPoint& origin) {
    e.x -= origin.x();
    e.y -= origin.y();
    for (Explanation::Input& input : e.inputs) {
        input.x -= origin.x();
        input.y -= origin.y();
        input.from_x -= origin.x();
        input.from_y -= origin.y();
    }
    for (Explanation& part : e.parts) part = seen_from(std::move(part), origin);
    return e;
}

QString size_of(const QSize& size) {
    return language::ltr(QStringLiteral("%1 × %2").arg(language::number(size.width()),
                                                       language::number(size.height())));
}

// Why there is nothing to ask, in words that say what to change: the panes are left undrawn
// (the kernel is larger than the picture and the border rule draws no pixel it reaches out
// from), or their every pixel is 0 (a picture of one colour), or nearly so.
QString nothing_to_ask(const Panes& panes) {
    const QString title = QCoreApplication::translate("operations", panes.title);
    const QString picture = size_of(panes.door.pane_size(Role::Source));
    const std::vector<Role> roles = quizzable(panes);
    QStringList captions;
    bool all_blank = true, all_undrawn = true;
    for (const Role role : roles) {
        captions << panes.door.caption(role);
        all_blank &= blank(panes, role);
        const QSize size = panes.door.pane_size(role);
        Recorder middle;
        all_undrawn &=
            panes.door.explain(role, size.width() / 2, size.height() / 2, middle) && !middle.drawn;
    }
    const QString named = captions.join(QStringLiteral(" · "));
    if (roles.empty())
        return tr("%1 has no pane whose pixels are worked out by hand as a sum: a worksheet has "
                  "nothing to ask of it")
            .arg(title);
    if (!all_blank)
        return tr("%1 has no pixel to ask about: almost every pixel of %2 is 0 on this %3 "
                  "picture; a picture with more change in it, such as the photograph, gives "
                  "values to work out")
            .arg(title, named, picture);
    if (all_undrawn)
        return tr("%1 has no pixel to ask about: every pixel of %2 is left undrawn on this %3 "
                  "picture, as the kernel reaches outside it from every pixel and the border rule "
                  "draws no such pixel; take a picture at least as large as the kernel, or another "
                  "border rule")
            .arg(title, named, picture);
    return tr("%1 has no pixel to ask about: every pixel of %2 is 0 on this %3 picture; a "
              "picture with more change in it, such as the photograph, gives values to work out")
        .arg(title, named, picture);
}

// What the second pass of a pipeline exercise weighs, as a table: each row's first-pass result
// under its row number and over its weight, down the column from left to right, the pixel's own
// row in bold; as many bands as the width needs. Every value at the sheet's text size. Returns
// its height.
int draw_column_terms(QPainter& p, const QRect& area, const std::vector<ColumnTerm>& terms,
                      int pixel_row) {
    p.setFont(font_of(10));
    const QFontMetrics metrics = p.fontMetrics();
    const QString labels[] = {tr("row"), tr("first pass"), tr("weight")};
    const auto texts = [](const ColumnTerm& t) {
        return std::array{language::number(t.row), language::decimal(t.value, 2),
                          language::decimal(t.weight, 4)};
    };
    int label_width = 0, cell_width = 0;
    for (const QString& label : labels)
        label_width = std::max(label_width, metrics.horizontalAdvance(label) + 12);
    QFont bold = font_of(10, true);
    for (const ColumnTerm& t : terms)
        for (const QString& text : texts(t))
            cell_width = std::max(cell_width, QFontMetrics(bold).horizontalAdvance(text) + 12);
    const int line = metrics.height() + 8;
    const int per_band = std::max(1, (area.width() - label_width) / cell_width);
    const bool rtl = language::persian();
    int top = area.top();
    for (std::size_t first = 0; first < terms.size(); first += std::size_t(per_band)) {
        const std::size_t end = std::min(terms.size(), first + std::size_t(per_band));
        const int cells_width = int(end - first) * cell_width;
        // The labels on the side the text begins, the band against them; the cells in the
        // picture's order either way, as a grid of numbers is.
        const int label_left = rtl ? area.right() + 1 - label_width : area.left();
        const int cells_left = rtl ? label_left - cells_width : area.left() + label_width;
        for (int r = 0; r < 3; ++r) {
            const QRect label(label_left, top + r * line, label_width, line);
            p.setPen(QPen(Qt::black, 0.75));
            p.setFont(font_of(10));
            p.drawText(label.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeading, labels[r]);
            for (std::size_t i = first; i < end; ++i) {
                const QRect cell(cells_left + int(i - first) * cell_width, top + r * line,
                                 cell_width, line);
                const bool own = terms[i].row == pixel_row;
                if (own && r == 1) p.fillRect(cell, QColor(235, 235, 235));
                p.setPen(QPen(QColor(150, 150, 150), 0.75));
                p.drawRect(cell);
                p.setPen(Qt::black);
                p.setFont(font_of(10, own));
                p.drawText(cell, Qt::AlignCenter, texts(terms[i])[std::size_t(r)]);
            }
        }
        top += 3 * line + 6;
    }
    return top - area.top();
}

// The rules an exercise is worked by: R's own where it asks for R, from the givens alone.
QStringList rules_for(const Exercise& e) {
    return e.solution.harris ? rules_of(*e.solution.harris) : rules_of(e.explanation);
}

QString answer_of(const Exercise& e) {
    if (e.solution.harris) return language::ltr(r_text(e.solution.harris->response()));
    const auto& v = e.solution.value;
    return e.solution.grey ? language::number(v[0])
                           : language::ltr(QStringLiteral("%1 %2 %3")
                                               .arg(language::number(v[0]), language::number(v[1]),
                                                    language::number(v[2])));
}

}  // namespace

bool write_worksheet(PaneWindow& window, int count, std::uint32_t seed, const QString& path,
                     QString* error, QString* remark) {
    return write_worksheet(panes_of(window), count, seed, path, error, remark) == Outcome::Written;
}

Outcome write_worksheet(const Panes& panes, int count, std::uint32_t seed, const QString& path,
                        QString* error, QString* remark) {
    const QString title = QCoreApplication::translate("operations", panes.title);
    std::vector<Exercise> exercises;
    const std::vector<Question> questions = choose(panes, count, seed);
    for (const Question& q : questions) {
        auto e = explain(panes.door, q.role, q.x, q.y);
        auto s = solve(panes.door, q.role, q.x, q.y);
        if (e && s) exercises.push_back({q, *e, *s});
    }
    if (exercises.empty()) {
        if (error) *error = nothing_to_ask(panes);
        return Outcome::NothingToAsk;
    }
    if (remark) {
        QStringList said;
        // Asked for more than the picture has: the teacher learns why the sheet is short.
        if (int(exercises.size()) < count)
            said << tr("%1 of the %2 exercises asked for: no other pixel of this %3 picture "
                       "was found worth asking about")
                        .arg(language::number(int(exercises.size())), language::number(count),
                             size_of(panes.door.pane_size(Role::Source)));
        if (const QString few = variety(panes.door, questions); !few.isEmpty()) said << few;
        *remark = said.join(QStringLiteral(". "));
    }

    // Made in memory and written whole, so that a failed write leaves any earlier sheet as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(Dpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    pdf.setTitle(tr("edgelab worksheet: %1").arg(title));
    pdf.setCreator(QStringLiteral("edgelab"));
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error) *error = tr("cannot write %1").arg(path);
        return Outcome::NotWritten;
    }
    p.setLayoutDirection(language::direction());
    const QRect page = p.viewport();
    const int width = page.width();

    // The exercises, three a page, each in a box of its own.
    ExplainPanel panel(nullptr);
    panel.set_plain(true);
    panel.set_question(true);
    p.setFont(font_of(13, true));
    int top = draw_paragraph(p, QRect(0, 0, width, 40), tr("Worksheet: %1").arg(title));
    p.setFont(font_of(10));
    const bool of_r = std::all_of(exercises.begin(), exercises.end(),
                                  [](const Exercise& e) { return e.solution.harris.has_value(); });
    top += draw_paragraph(p, QRect(0, top, width, 40),
                          of_r ? tr("Work out each pixel's R from the Ix and Iy of its window and "
                                    "the k shown. Name: ____________________")
                               : tr("Work out each pixel's value from the cells and the kernel "
                                    "shown. Name: ____________________"));
    // The rules, once for the whole sheet.
    QStringList rules;
    for (const Exercise& e : exercises)
        for (const QString& rule : rules_for(e))
            if (!rules.contains(rule)) rules << rule;
    p.setFont(font_of(9.5, true));
    top += 4 + draw_paragraph(p, QRect(0, top + 4, width, 20), tr("The rules"));
    p.setFont(font_of(9.5));
    for (const QString& rule : rules)
        top += draw_paragraph(p, QRect(10, top, width - 10, 20), QStringLiteral("• ") + rule);
    top += 8;
    // A window of R larger than 3 × 3 has its cells printed at their size two boxes a page.
    const int per_page = std::any_of(exercises.begin(), exercises.end(),
                                     [](const Exercise& e) {
                                         return e.solution.harris && e.solution.harris->side > 3;
                                     })
                             ? 2
                             : PerPage;
    int slot = (page.height() - top) / per_page;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const Exercise& e = exercises[i];
        if (i > 0 && i % std::size_t(per_page) == 0) {
            pdf.newPage();
            top = 0;
            slot = page.height() / per_page;
        }
        const QRect box(0, top, width, slot - 10);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setFont(font_of(11, true));
        int y = box.top() + 6;
        y += draw_paragraph(p, QRect(8, y, width - 16, 30),
                            heading(panes, int(i) + 1, e) + QStringLiteral(" · ") + title);
        const QString answer_line = e.solution.grey
                                        ? tr("Answer: ____________")
                                        : tr("Answer (red green blue): ______  ______  ______");
        p.setFont(font_of(11));
        const int answer_height = height_of(p, width - 16, answer_line);
        p.setFont(font_of(10));
        for (const QString& line : column_values(e.explanation))
            y += draw_paragraph(p, QRect(8, y, width - 16, 20), line) + 2;
        // A pipeline exercise asks for the second pass, over the first pass's results: those
        // are its grid, and the grey values they came from are not needed.
        if (const auto& harris = e.solution.harris) {
            // R's givens: the question with its k, how to read the cells, the cells.
            y += draw_paragraph(p, QRect(8, y, width - 16, 20), cells_question(*harris)) + 2;
            y += draw_paragraph(p, QRect(8, y, width - 16, 20), cells_key(*harris)) + 6;
            const QFont face = font_of(10);
            const QSize size = cells_size(face, *harris);
            const int room = box.bottom() - y - answer_height - 12;
            const double scale =
                std::min({1.0, double(width - 16) / size.width(), double(room) / size.height()});
            p.save();
            const int left = language::persian() ? int(width - 8 - size.width() * scale) : 8;
            p.translate(left, y);
            p.scale(scale, scale);
            draw_cells(p, 0, 0, face, *harris);
            p.restore();
        } else if (const auto terms = column_terms(e.explanation); !terms.empty()) {
            draw_column_terms(p, QRect(8, y + 4, width - 16, box.bottom() - y), terms,
                              e.explanation.y);
        } else {
            const Role shown = e.explanation.read_pane();
            const QRect around = QRect(e.explanation.x - Reach, e.explanation.y - Reach,
                                       2 * Reach + 1, 2 * Reach + 1)
                                     .intersected(QRect(QPoint(), panes.door.pane_size(shown)));
            panel.show_result(seen_from(e.explanation, around.topLeft()), panes.part(shown, around),
                              QString());
            const int room = box.bottom() - y - answer_height - 12;
            const double scale =
                std::min({1.0, double(width - 16) / panel.width(), double(room) / panel.height()});
            p.save();
            const int left = language::persian() ? int(width - 8 - panel.width() * scale) : 8;
            p.translate(left, y);
            p.scale(scale, scale);
            panel.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
            p.restore();
        }
        p.setFont(font_of(11));
        draw_paragraph(p, QRect(8, box.bottom() - answer_height - 8, width - 16, answer_height),
                       answer_line);
        top = box.bottom() + 10;
    }

    // The answers, flowing from page to page.
    pdf.newPage();
    top = 0;
    const auto room_for = [&](int height) {
        if (top + height <= page.height()) return;
        pdf.newPage();
        top = 0;
    };
    p.setFont(font_of(13, true));
    top += draw_paragraph(p, QRect(0, 0, width, 40), tr("Answers")) + 6;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const Exercise& e = exercises[i];
        const QString head = tr("%1 = %2").arg(heading(panes, int(i) + 1, e), answer_of(e));
        // Each answer whole on one page: its rules, then every step.
        QStringList lines;
        for (const QString& rule : rules_for(e)) lines << QStringLiteral("• ") + rule;
        lines << e.explanation.lines_with_parts();
        if (e.solution.harris)  // a formula alone, left to right in either language
            lines << language::ltr(
                QStringLiteral("R = R × %1 / %1 = %2")
                    .arg(language::number(100), r_text(e.solution.harris->response())));
        p.setFont(font_of(11, true));
        int needed = height_of(p, width, head);
        p.setFont(font_of(9.5));
        for (const QString& line : lines) needed += height_of(p, width - 16, line);
        room_for(std::min(needed, page.height()));
        p.setFont(font_of(11, true));
        top += draw_paragraph(p, QRect(0, top, width, 0), head);
        p.setFont(font_of(9.5));
        for (const QString& line : lines) {
            const int h = height_of(p, width - 16, line);
            room_for(h);
            top += draw_paragraph(p, QRect(16, top, width - 16, h), line);
        }
        top += 10;
    }
    p.end();
    if (QString reason; !safe_file::write(path, bytes, &reason)) {
        if (error) *error = tr("cannot write %1: %2").arg(path, reason);
        return Outcome::NotWritten;
    }
    return Outcome::Written;
}

}  // namespace practice
