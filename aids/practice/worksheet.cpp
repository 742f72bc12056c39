#include "worksheet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextOption>
#include <optional>

#include "explain_panel.h"
#include "explanation.h"
#include "language.h"
#include "pane_window.h"
#include "picture_box.h"
#include "questions.h"
#include "rules.h"
#include "saving.h"

namespace practice {

EDGELAB_DECLARE_TR("practice")

namespace {

constexpr int PerPage = 3;
constexpr int Dpi = 96;  // the panel's own measure, so that it prints at the size it shows

// Draws `text` wrapped at the width of `area` from its top, and returns its height.
int draw_paragraph(QPainter& p, const QRect& area, const QString& text) {
    const QRectF needed = p.boundingRect(QRectF(area.left(), area.top(), area.width(), 1e6), text,
                                         language::paragraph());
    p.drawText(QRectF(area.left(), area.top(), area.width(), needed.height()), text,
               language::paragraph());
    return int(std::ceil(needed.height()));
}

int height_of(QPainter& p, int width, const QString& text) {
    return int(
        std::ceil(p.boundingRect(QRectF(0, 0, width, 1e6), text, language::paragraph()).height()));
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

QString heading(const PaneWindow& window, int number, const Exercise& e) {
    return tr("%1. %2, pixel %3")
        .arg(language::number(number), window.caption(e.question.role),
             language::point(e.question.x, e.question.y));
}

QString answer_of(const Exercise& e) {
    const auto& v = e.solution.value;
    return e.solution.grey ? language::number(v[0])
                           : language::ltr(QStringLiteral("%1 %2 %3")
                                               .arg(language::number(v[0]), language::number(v[1]),
                                                    language::number(v[2])));
}

}  // namespace

bool write_worksheet(PaneWindow& window, int count, std::uint32_t seed, const QString& path,
                     QString* error, QString* remark) {
    std::vector<Exercise> exercises;
    const std::vector<Question> questions = choose(window, count, seed);
    if (remark) *remark = variety(window, questions);
    for (const Question& q : questions) {
        auto e = explain(window, q.role, q.x, q.y);
        auto s = solve(window, q.role, q.x, q.y);
        if (e && s) exercises.push_back({q, *e, *s});
    }
    if (exercises.empty()) {
        if (error)
            *error = tr("%1 has no result pixel to ask about yet")
                         .arg(QCoreApplication::translate("operations", window.title()));
        return false;
    }

    if (const QString why = saving::not_replaceable(path); !why.isEmpty()) {
        if (error) *error = tr("cannot write %1: %2").arg(path, why);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = tr("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QPdfWriter pdf(&file);
    pdf.setResolution(Dpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    pdf.setTitle(
        tr("edgelab worksheet: %1").arg(QCoreApplication::translate("operations", window.title())));
    pdf.setCreator(QStringLiteral("edgelab"));
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error) *error = tr("cannot write %1").arg(path);
        return false;
    }
    p.setLayoutDirection(language::direction());
    const QRect page = p.viewport();
    const int width = page.width();

    // The exercises, three a page, each in a box of its own.
    ExplainPanel panel(nullptr);
    panel.set_plain(true);
    panel.set_question(true);
    p.setFont(font_of(13, true));
    int top = draw_paragraph(
        p, QRect(0, 0, width, 40),
        tr("Worksheet: %1").arg(QCoreApplication::translate("operations", window.title())));
    p.setFont(font_of(10));
    top += draw_paragraph(p, QRect(0, top, width, 40),
                          tr("Work out each pixel's value from the cells and the kernel shown. "
                             "Name: ____________________"));
    // The rules, once for the whole sheet.
    QStringList rules;
    for (const Exercise& e : exercises)
        for (const QString& rule : rules_of(e.explanation))
            if (!rules.contains(rule)) rules << rule;
    p.setFont(font_of(9.5, true));
    top += 4 + draw_paragraph(p, QRect(0, top + 4, width, 20), tr("The rules"));
    p.setFont(font_of(9.5));
    for (const QString& rule : rules)
        top += draw_paragraph(p, QRect(10, top, width - 10, 20), QStringLiteral("• ") + rule);
    top += 8;
    int slot = (page.height() - top) / PerPage;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const Exercise& e = exercises[i];
        if (i > 0 && i % PerPage == 0) {
            pdf.newPage();
            top = 0;
            slot = page.height() / PerPage;
        }
        const QRect box(0, top, width, slot - 10);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setFont(font_of(11, true));
        int y = box.top() + 6;
        y += draw_paragraph(p, QRect(8, y, width - 16, 30),
                            heading(window, int(i) + 1, e) + QStringLiteral(" · ") +
                                QCoreApplication::translate("operations", window.title()));
        const PictureBox* shown = window.pane(e.explanation.read_pane());
        panel.show_result(e.explanation, shown->image(), QString());
        const QString answer_line = e.solution.grey
                                        ? tr("Answer: ____________")
                                        : tr("Answer (red green blue): ______  ______  ______");
        // A pipeline exercise also needs the values its second pass weighs.
        p.setFont(font_of(10));
        for (const QString& line : column_values(e.explanation))
            y += draw_paragraph(p, QRect(8, y, width - 16, 20), line) + 2;
        p.setFont(font_of(11));
        const int answer_height = height_of(p, width - 16, answer_line);
        const int room = box.bottom() - y - answer_height - 12;
        const double scale =
            std::min({1.0, double(width - 16) / panel.width(), double(room) / panel.height()});
        p.save();
        const int left = language::persian() ? int(width - 8 - panel.width() * scale) : 8;
        p.translate(left, y);
        p.scale(scale, scale);
        panel.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        p.restore();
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
        const QString head = tr("%1 = %2").arg(heading(window, int(i) + 1, e), answer_of(e));
        // Each answer whole on one page: its rules, then every step.
        QStringList lines;
        for (const QString& rule : rules_of(e.explanation)) lines << QStringLiteral("• ") + rule;
        lines << e.explanation.lines_with_parts();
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
    if (!file.commit()) {
        if (error) *error = tr("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace practice
