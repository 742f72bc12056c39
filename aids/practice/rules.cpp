/*
 * Puts into sentences the rules a pixel is worked by: the kernels, what is done with their sums,
 * and how cells outside the picture are read. The general form gathers these from an explanation
 * and the steps it visits, dropping repeats, while a second form words the rules for R from its
 * window's cells. For a Gaussian column pass, the terms are also taken apart into row, weight and
 * value, and a heading is worded for them.
 */
#include "rules.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>

#include "explanation.h"
#include "kernel.h"
#include "language.h"
#include "steps.h"

namespace practice {

namespace {

EDGELAB_DECLARE_TR("practice")

using Quantity = Recorder::Quantity;
using language::ltr;

// A kernel as rows of weights from the top, with the cell that lies over the pixel computed.
QString kernel_of(const Explanation& e) {
    // Inputs from other panes are left out, so the grid describes the one picture that is read.
    const Role shown = e.read_pane();
    // Offsets from the pixel computed: for a pixel at x 5, y 7, an input at x 4, y 6 has the key
    // (-1, -1).
    std::map<std::pair<int, int>, int> weights;  // (dy, dx)
    for (const auto& input : e.inputs)
        if (input.pane == shown) weights[{input.y - e.y, input.x - e.x}] = input.weight;
    if (weights.empty()) return {};
    bool weighted = false;
    // The bounds start at 0, so the grid includes the pixel's own place even if no input lies
    // there, and -left and -top are never negative.
    int left = 0, right = 0, top = 0, bottom = 0;
    for (const auto& [at, weight] : weights) {
        weighted |= weight != 0;
        top = std::min(top, at.first);
        bottom = std::max(bottom, at.first);
        left = std::min(left, at.second);
        right = std::max(right, at.second);
    }
    // Inputs whose weights are all 0 describe no kernel, so nothing is stated.
    if (!weighted) return {};
    QStringList rows;
    for (int dy = top; dy <= bottom; ++dy) {
        QStringList row;
        for (int dx = left; dx <= right; ++dx) {
            // A place inside the bounds without an input is written as weight 0, which keeps the
            // rows equally long.
            const auto found = weights.find({dy, dx});
            row << steps::signed_weight(found == weights.end() ? 0 : found->second);
        }
        rows << QStringLiteral("[ %1 ]").arg(row.join(QStringLiteral("  ")));
    }
    // The pixel's own cell is counted from the grid's corner: with offsets from -1 to 1 both ways
    // it is column 1, row 1.
    QString text = tr("%1: the kernel, rows from the top, %2; the pixel computed lies under the "
                      "cell in column %3, row %4 (from 0)")
                       .arg(e.caption, ltr(rows.join(QStringLiteral(" "))), language::number(-left),
                            language::number(-top));
    if (e.divisor > 1) text += tr(", the sum divided by %1").arg(language::number(e.divisor));
    return text;
}

QString border_rule(int rule) {
    using kernels::Border;
    // A negative rule counts as White, and so does a value without a case of its own, through the
    // default.
    switch (rule < 0 ? Border::White : Border(rule)) {
        case Border::Black:
            return tr("A cell outside the picture reads as black, 0.");
        case Border::Replicate:
            return tr(
                "A cell outside the picture reads as the nearest edge pixel (the edge "
                "pixel repeated).");
        case Border::Reflect:
            return tr(
                "A cell outside the picture reads as its mirror image inside it, the edge "
                "pixel not repeated: -1 reads 1.");
        case Border::Wrap:
            return tr("A cell outside the picture reads from the other side, wrapped around.");
        case Border::Undrawn:
            return tr("A pixel whose kernel reaches outside the picture is not drawn.");
        default:
            return tr("A cell outside the picture reads as white, 255.");
    }
}

// Drops empty texts, so callers need not test for a rule that does not apply, and repeats, so a
// rule shared by several steps is stated once at its first place.
void add(QStringList& rules, const QString& rule) {
    if (!rule.isEmpty() && !rules.contains(rule)) rules << rule;
}

}  // namespace

// Collects into two lists during one visit, because a later step's kernel still has to stand
// before an earlier step's rules.
QStringList rules_of(const Explanation& explanation) {
    // The kernels first, then what is done with their sums, then the border.
    QStringList kernels, rules;
    if (!explanation.grey)
        add(kernels, tr("Each channel (red, green, blue) is worked on its own."));
    bool outside = false;
    explanation.visit([&kernels, &rules, &outside](const Explanation& e) {
        add(kernels, kernel_of(e));
        // A kind of step may have no rule to state; its entry is then empty and is passed over.
        for (const Recorder::Computation& c : e.computations)
            if (const auto rule = steps::kind_of(c.what).rule) add(rules, rule(c));
        for (const Explanation::Input& input : e.inputs) outside |= input.outside;
    });
    // A step that reads no cell outside the picture uses no border rule: none is stated.
    if (outside) add(rules, border_rule(explanation.rule));
    return kernels + rules;
}

// R has at most two decimals because the three sums are whole numbers and k is a whole number of
// hundredths. The note on repeated cells is added only if the window has such a cell.
QStringList rules_of(const HarrisWorking& w) {
    QStringList rules{tr("Sxx, Syy and Sxy are the sums over the window's cells of %1, %2 and %3.")
                          .arg(ltr(QStringLiteral("Ix²")), ltr(QStringLiteral("Iy²")),
                               ltr(QStringLiteral("Ix × Iy"))),
                      tr("%1, with %2: exact, with at most two decimals.")
                          .arg(ltr(QStringLiteral("R = Sxx × Syy − Sxy² − k (Sxx + Syy)²")),
                               ltr(QStringLiteral("k = K / 100")))};
    if (std::any_of(w.cells.begin(), w.cells.end(),
                    [](const HarrisWorking::Cell& c) { return c.repeated; }))
        rules << tr(
            "A cell of the window outside the picture repeats the Ix and Iy of the "
            "nearest edge cell.");
    return rules;
}

// Splits the first Gaussian column computation into its terms, from the top row down; empty if the
// explanation has none.
std::vector<ColumnTerm> column_terms(const Explanation& explanation) {
    for (const Recorder::Computation& c : explanation.computations) {
        // Five weights give 11 reals: 11 / 2 is 5 pairs, and 5 / 2 is a radius of 2, so the rows
        // run from y - 2 to y + 2.
        if (c.what != Quantity::GaussianColumn) continue;
        // The reals are weight, value, weight, value …, then the sum.
        const int radius = int(c.reals.size() / 2) / 2;
        std::vector<ColumnTerm> terms;
        // The test on i + 1 stops before the sum, which stands last without a partner.
        for (std::size_t i = 0; i + 1 < c.reals.size(); i += 2)
            terms.push_back({explanation.y - radius + int(i / 2), c.reals[i], c.reals[i + 1]});
        return terms;
    }
    return {};
}

QStringList column_values(const Explanation& explanation) {
    const std::vector<ColumnTerm> terms = column_terms(explanation);
    // Needed before front() and back() below, which must not be called on an empty vector.
    if (terms.empty()) return {};
    // The values themselves stand in the sheet's grid, each under its row and over its weight.
    return {tr("The rows' first-pass results in column %1, from row %2 to row %3, each with the "
               "weight the second pass takes it with:")
                .arg(language::number(explanation.x), language::number(terms.front().row),
                     language::number(terms.back().row))};
}

}  // namespace practice
