/*
 * Describes the settings of the lab, the edge pipeline and the corners as tables of fields, so
 * that files, options and windows can share one set of keys, ranges and defaults. A field joins a
 * Description to a getter and a setter, which move one setting between its struct and a Value.
 * Text goes through from_text(), which reads it by the field's kind and passes the result to
 * fits(); after that the setter may store it, and text() writes it back. The setters don't check
 * ranges, so a Value from elsewhere needs fits() first. An empty Value stands for an optional
 * setting that is off.
 */
#include "setup_fields.h"

#include <charconv>
#include <cmath>

// The texts are marked for the translation tools; the windows and the command line translate
// them.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

using namespace kernels;

namespace setup_fields {

namespace {

// The names of a choice's values, in the order of the enumeration.
template <class Choice>
std::vector<const char*> names_of(std::initializer_list<Choice> values) {
    // Keeps the pointers that name() returns, not copies of the text, so those names must live as
    // long as the tables do.
    std::vector<const char*> names;
    for (const Choice value : values) names.push_back(name(value));
    return names;
}

// The way back from name(): a choice's text to its enumerator. The Value must hold a string, or
// std::get throws, and the word must be a known one, since the result of named() is dereferenced
// unchecked. Both hold once fits() has accepted the Value for its field.
template <class Choice>
Choice chosen(const Value& value) {
    return *named<Choice>(std::get<std::string>(value));
}

// A choice that is always there, read and written through a member of the setup.
template <class Choice, Choice Setup::*member>
LabField choice(Description description, std::initializer_list<Choice> values) {
    // The kind, the choices and the fallback are filled in here from the member itself, so a table
    // entry can't disagree with its type; whatever the caller put in them is overwritten.
    description.kind = Kind::Choice;
    description.choices = names_of(values);
    // The default is read from a fresh Setup, which keeps it in one place. The explicit
    // std::string matters: a bare character pointer could be taken for a bool by a variant under
    // the older conversion rules.
    description.fallback = std::string(name(Setup{}.*member));
    LabField field{description};
    field.get = [](const Setup& s) { return Value(std::string(name(s.*member))); };
    field.set = [](Setup& s, const Value& v) { s.*member = chosen<Choice>(v); };
    return field;
}

// An int member copied as it stands. The caller's description brings the range, which fits() tests
// and the setter does not.
template <int Setup::*member>
LabField whole(Description description) {
    description.kind = Kind::Whole;
    description.fallback = Setup{}.*member;
    LabField field{description};
    field.get = [](const Setup& s) { return Value(s.*member); };
    field.set = [](Setup& s, const Value& v) { s.*member = std::get<int>(v); };
    return field;
}

// A bool member; it needs no range, as fits() asks just that the Value holds a bool.
template <bool Setup::*member>
LabField truth(Description description) {
    description.kind = Kind::Truth;
    description.fallback = Setup{}.*member;
    LabField field{description};
    field.get = [](const Setup& s) { return Value(s.*member); };
    field.set = [](Setup& s, const Value& v) { s.*member = std::get<bool>(v); };
    return field;
}

// Fills in the group, so that a key "low" gets the path "canny.low", and the default from a fresh
// CannySetup. The kind is left as the caller gave it, because sigma is an int too but is read and
// written in tenths.
template <int CannySetup::*member>
PipelineField pipeline_whole(Description description) {
    description.group = "canny";
    description.fallback = CannySetup{}.*member;
    PipelineField field{description};
    field.get = [](const CannySetup& s) { return Value(s.*member); };
    field.set = [](CannySetup& s, const Value& v) { s.*member = std::get<int>(v); };
    return field;
}

// Builds the lab's table in the order in which a search walks it. Enum, int and bool members go
// through the templates above; kernels, optional settings and members nested in the noise have
// their getters and setters written out. The key names a setting in its path, the option names it
// on the command line, and the two may differ.
std::vector<LabField> make_lab_fields() {
    const auto rank_names = names_of({Rank::Median, Rank::Min, Rank::Max, Rank::Range});
    std::vector<LabField> fields;
    {
        LabField f{{.key = "kernel",
                    .kind = Kind::Kernel,
                    .fallback = Setup{}.x,
                    .option = "kernel",
                    .value_name = "ROWS",
                    .help = QT_TRANSLATE_NOOP("command_line",
                                              "With --export lab: the kernel, rows split by ;, as "
                                              "in \"1 0 -1; 2 0 -2; 1 0 -1\".")}};
        f.get = [](const Setup& s) { return Value(s.x); };
        f.set = [](Setup& s, const Value& v) { s.x = std::get<Kernel>(v); };
        fields.push_back(f);
    }
    {
        // No fallback is given: without this kernel the setup is a single one and not a pair.
        LabField f{{.key = "kernel-y",
                    .kind = Kind::Kernel,
                    .optional = true,
                    .written = Written::WhenUsed,
                    .option = "kernel-y",
                    .value_name = "ROWS",
                    .help = QT_TRANSLATE_NOOP("command_line",
                                              "With --export lab: the Gy kernel of a pair.")}};
        f.get = [](const Setup& s) { return s.y ? Value(*s.y) : Value(); };
        // A Value that holds no kernel removes the second one, which turns a pair back into a
        // single kernel.
        f.set = [](Setup& s, const Value& v) {
            if (const Kernel* k = std::get_if<Kernel>(&v))
                s.y = *k;
            else
                s.y.reset();
        };
        fields.push_back(f);
    }
    // The lower limit of 1 keeps a division by 0 out.
    fields.push_back(whole<&Setup::divisor>(
        {.key = "divisor",
         .low = 1,
         .high = MaxDivisor,
         .option = "divisor",
         .value_name = "N",
         .help = QT_TRANSLATE_NOOP("command_line",
                                   "What the kernel's sum is divided by: 1 to 9999.")}));
    fields.push_back(choice<Rounding, &Setup::rounding>(
        {.key = "rounding",
         .option = "rounding",
         .help = QT_TRANSLATE_NOOP("command_line", "How the quotient is rounded.")},
        {Rounding::TowardZero, Rounding::Nearest}));
    // The key is "mapping" but the option is "map", so a lookup by path and one by option need
    // different words.
    fields.push_back(choice<Mapping, &Setup::mapping>(
        {.key = "mapping",
         .option = "map",
         .help = QT_TRANSLATE_NOOP("command_line", "How a sum becomes a byte.")},
        {Mapping::Absolute, Mapping::Clamp, Mapping::Offset, Mapping::Stretch}));
    fields.push_back(choice<Magnitude, &Setup::magnitude>(
        {.key = "magnitude",
         .option = "magnitude",
         .help = QT_TRANSLATE_NOOP("command_line", "How a pair's G is made.")},
        {Magnitude::Sum, Magnitude::Euclid, Magnitude::Max}));
    fields.push_back(choice<GFrom, &Setup::g_from>(
        {.key = "g-from",
         .option = "g-from",
         .help = QT_TRANSLATE_NOOP("command_line", "G from the Gx and Gy bytes or from the sums.")},
        {GFrom::Panes, GFrom::Sums}));
    // A border missing from this list is refused by fits(), even where named() knows its word, so
    // a new enumerator has to be added here as well.
    fields.push_back(choice<Border, &Setup::border>(
        {.key = "border",
         .option = "border",
         .help = QT_TRANSLATE_NOOP("command_line", "What a kernel reads outside the picture.")},
        {Border::White, Border::Black, Border::Replicate, Border::Reflect, Border::Wrap,
         Border::Undrawn}));
    // The designed windows' first row and column: set by the window, never by an option.
    fields.push_back(whole<&Setup::start>({.key = "start", .low = 0, .high = 1}));
    {
        // One option, written like gaussian:10, fills two fields: this one takes the word and the
        // amount below takes the number. Both name the same option, and the placeholder and the
        // help stand here alone.
        LabField f{{.key = "kind",
                    .group = "noise",
                    .kind = Kind::Choice,
                    .choices = names_of({NoiseKind::None, NoiseKind::Gaussian, NoiseKind::Salt}),
                    .fallback = std::string(name(NoiseKind::None)),
                    .option = "noise",
                    .value_name = "gaussian:SIGMA|salt:PERCENT",
                    .help = QT_TRANSLATE_NOOP("command_line", "Noise on the source, 0 to 50.")}};
        f.get = [](const Setup& s) { return Value(std::string(name(s.noise.kind))); };
        f.set = [](Setup& s, const Value& v) { s.noise.kind = chosen<NoiseKind>(v); };
        fields.push_back(f);
    }
    {
        // σ for Gaussian noise, a percentage of the pixels for salt.
        LabField f{{.key = "amount",
                    .group = "noise",
                    .low = 0,
                    .high = 50,
                    .fallback = Setup{}.noise.amount,
                    .option = "noise"}};
        // The noise is a struct inside Setup, which the member pointer of whole() can't reach
        // into, so the accessors are written out.
        f.get = [](const Setup& s) { return Value(s.noise.amount); };
        f.set = [](Setup& s, const Value& v) { s.noise.amount = std::get<int>(v); };
        fields.push_back(f);
    }
    {
        LabField f{{.key = "seed",
                    .group = "noise",
                    .low = 0,
                    .high = MaxSeed,
                    .fallback = int(Setup{}.noise.seed),
                    .option = "seed",
                    .value_name = "N",
                    .help = QT_TRANSLATE_NOOP(
                        "command_line",
                        "The noise's seed; with --worksheet, also which pixels are asked.")}};
        f.get = [](const Setup& s) { return Value(int(s.noise.seed)); };
        // The setup holds the seed unsigned while a Value carries an int. The range from 0 to
        // MaxSeed leaves out negative numbers, which the conversion would turn into huge seeds.
        f.set = [](Setup& s, const Value& v) { s.noise.seed = unsigned(std::get<int>(v)); };
        fields.push_back(f);
    }
    fields.push_back(truth<&Setup::direction>(
        {.key = "direction",
         .option = "direction",
         .help = QT_TRANSLATE_NOOP("command_line",
                                   "With --export lab and a pair: a direction pane too.")}));
    {
        // The threshold and Otsu's choice of it are one field: a level, "otsu" or none. The
        // lab keeps 128 as Otsu's until the result's own values choose it.
        LabField f{{.key = "threshold",
                    .kind = Kind::Level,
                    .low = 0,
                    .high = 255,
                    .word = "otsu",
                    .optional = true,
                    .option = "threshold",
                    .value_name = "T",
                    .help = QT_TRANSLATE_NOOP("command_line",
                                              "A binary edge pane at T, 0 to 255, or otsu to "
                                              "choose T from the result.")}};
        // Otsu is asked first because the threshold holds a number then too: tested the other way
        // round, a setup on "otsu" would read back as a fixed 128.
        f.get = [](const Setup& s) {
            return s.otsu        ? Value(std::string("otsu"))
                   : s.threshold ? Value(*s.threshold)
                                 : Value();
        };
        f.set = [](Setup& s, const Value& v) {
            // Assigned whatever the Value holds, so that a number or an empty Value also switches
            // Otsu off: "otsu" and then 90 leaves otsu false and the threshold 90. Any string
            // counts as the word here, as fits() lets no other through.
            s.otsu = std::holds_alternative<std::string>(v);
            if (s.otsu)
                s.threshold = 128;
            else if (const int* t = std::get_if<int>(&v))
                s.threshold = *t;
            else
                s.threshold.reset();
        };
        fields.push_back(f);
    }
    {
        LabField f{{.key = "rank",
                    .kind = Kind::Choice,
                    .choices = rank_names,
                    .optional = true,
                    .written = Written::WhenUsed,
                    .option = "rank",
                    .help = QT_TRANSLATE_NOOP(
                        "command_line",
                        "Rank the kernel's cells whose weight is not 0 instead of weighing "
                        "them: their median, smallest, largest, or largest less smallest.")}};
        f.get = [](const Setup& s) { return s.rank ? Value(std::string(name(*s.rank))) : Value(); };
        f.set = [](Setup& s, const Value& v) {
            // The empty Value has to be sorted out before chosen(), whose std::get would throw on
            // it; it returns the kernel to weighing its cells.
            if (std::holds_alternative<std::string>(v))
                s.rank = chosen<Rank>(v);
            else
                s.rank.reset();
        };
        fields.push_back(f);
    }
    {
        // 0 is a real step and not "off", which is why the field is optional: an empty Value means
        // no pane. The bare value is what the option stands for when T is left out.
        LabField f{{.key = "zero-crossings",
                    .low = 0,
                    .high = MaxZeroCrossingStep,
                    .optional = true,
                    .written = Written::WhenUsed,
                    .option = "zero-crossings",
                    .value_name = "T",
                    .help = QT_TRANSLATE_NOOP(
                        "command_line",
                        "With a single kernel: a pane white where the sum is above 0 and a "
                        "neighbour's is below 0, at least T lower (T may be left out: 0)."),
                    .bare = 0}};
        f.get = [](const Setup& s) {
            // Tests whether a step is there, not whether it differs from 0, so a step of 0 still
            // reads back as 0.
            return s.zero_crossings ? Value(*s.zero_crossings) : Value();
        };
        f.set = [](Setup& s, const Value& v) {
            if (const int* t = std::get_if<int>(&v))
                s.zero_crossings = *t;
            else
                s.zero_crossings.reset();
        };
        fields.push_back(f);
    }
    fields.push_back(truth<&Setup::response>(
        {.key = "response",
         .written = Written::WhenUsed,
         .option = "response",
         .help = QT_TRANSLATE_NOOP(
             "command_line",
             "With --export lab: the kernel's frequency response, |H| of its weights ÷ divisor "
             "on a 64 × 64 grid, as response.png (for a pair response-gx.png and "
             "response-gy.png).")}));
    return fields;
}

// Builds the pipeline's table: the edges' settings first, then those of the straight lines. The
// fields written out by hand have to give the group themselves, which pipeline_whole() does for
// the others.
std::vector<PipelineField> make_pipeline_fields() {
    std::vector<PipelineField> fields;
    // Held as an int in tenths: 5 to 30 is 0.5 to 3.0, and 14 is written as 1.4. With the kind
    // Whole the option would ask for 14 instead.
    fields.push_back(pipeline_whole<&CannySetup::sigma_tenths>(
        {.key = "sigma",
         .kind = Kind::Tenths,
         .low = 5,
         .high = 30,
         .option = "sigma",
         .value_name = "S",
         .help = QT_TRANSLATE_NOOP("command_line",
                                   "With --export canny: the smoothing's σ, 0.5 to 3.0 "
                                   "(default 1.4).")}));
    // A field's range is tested alone: fits() sees one Value, so it can't compare the low
    // threshold with the high one.
    fields.push_back(pipeline_whole<&CannySetup::low>(
        {.key = "low",
         .low = 1,
         .high = 1500,
         .option = "low",
         .value_name = "L",
         .help = QT_TRANSLATE_NOOP("command_line",
                                   "With --export canny: the low threshold (default 20).")}));
    fields.push_back(pipeline_whole<&CannySetup::high>(
        {.key = "high",
         .low = 1,
         .high = 1500,
         .option = "high",
         .value_name = "H",
         .help = QT_TRANSLATE_NOOP("command_line",
                                   "With --export canny: the high threshold (default 50).")}));
    // The straight lines after the edges: left out of the file unless asked for, so that a
    // setup of the edges alone reads and writes as it always did.
    {
        PipelineField f{{.key = "hough",
                         .group = "canny",
                         .kind = Kind::Truth,
                         .written = Written::WhenUsed,
                         .fallback = false,
                         .option = "hough",
                         .help = QT_TRANSLATE_NOOP(
                             "command_line",
                             "With --export canny: the straight lines after the edges too, as "
                             "accumulator.png (the votes) and lines.png.")}};
        f.get = [](const CannySetup& s) { return Value(s.hough); };
        f.set = [](CannySetup& s, const Value& v) { s.hough = std::get<bool>(v); };
        fields.push_back(f);
    }
    {
        // None: half the largest count, rounded up, as the setup's 0 holds it.
        PipelineField f{{.key = "votes",
                         .group = "canny",
                         .low = 1,
                         .high = MaxLineVotes,
                         .optional = true,
                         .written = Written::WhenUsed,
                         .option = "votes",
                         .value_name = "V",
                         .help = QT_TRANSLATE_NOOP(
                             "command_line",
                             "With --export canny --hough: the least votes of a line (default: "
                             "half the largest count, rounded up).")}};
        // The setup says "none" with 0 while the field says it with an empty Value. The two can't
        // be confused, as the least count the field accepts is 1.
        f.get = [](const CannySetup& s) { return s.votes > 0 ? Value(s.votes) : Value(); };
        f.set = [](CannySetup& s, const Value& v) {
            // An empty Value gives a null pointer here and is stored as 0.
            const int* votes = std::get_if<int>(&v);
            s.votes = votes ? *votes : 0;
        };
        fields.push_back(f);
    }
    {
        PipelineField f = pipeline_whole<&CannySetup::lines>(
            {.key = "lines",
             .low = 1,
             .high = MaxLines,
             .written = Written::WhenUsed,
             .option = "lines",
             .value_name = "N",
             .help = QT_TRANSLATE_NOOP("command_line",
                                       "With --export canny --hough: the most lines kept, the "
                                       "strongest first (default 10).")});
        fields.push_back(f);
    }
    return fields;
}

// Like pipeline_whole(), but the member lies one step deeper, in the harris part of a
// CornersSetup. The default is that of a fresh HarrisSetup, so a CornersSetup that started its
// harris part with other numbers would disagree with its fields.
template <int HarrisSetup::*member>
CornersField corners_whole(Description description) {
    description.group = "corners";
    description.fallback = HarrisSetup{}.*member;
    CornersField field{description};
    field.get = [](const CornersSetup& s) { return Value(s.harris.*member); };
    field.set = [](CornersSetup& s, const Value& v) { s.harris.*member = std::get<int>(v); };
    return field;
}

// Builds the corners' table. The window and the mapping are choices with their own accessors; the
// two plain numbers go through corners_whole().
std::vector<CornersField> make_corners_fields() {
    std::vector<CornersField> fields;
    {
        // 3, 5 or 7: a choice of three rather than a range, so that no even side can be given.
        CornersField f{{.key = "window",
                        .group = "corners",
                        .kind = Kind::Choice,
                        .choices = {"3", "5", "7"},
                        .fallback = std::string("3"),
                        .option = "window",
                        .help = QT_TRANSLATE_NOOP("command_line",
                                                  "With --export corners: the side of the window "
                                                  "the products are summed over (default 3).")}};
        // The setup keeps the side as an int and the field as a word, so it is converted both
        // ways; a side other than 3, 5 or 7 would read back as a word that fits() refuses.
        f.get = [](const CornersSetup& s) { return Value(std::to_string(s.harris.window)); };
        f.set = [](CornersSetup& s, const Value& v) {
            // std::stoi throws on text that is no number, which the three choices rule out once
            // fits() has been asked.
            s.harris.window = std::stoi(std::get<std::string>(v));
        };
        fields.push_back(f);
    }
    // Held in hundredths, so that the field stays a whole number: 4 stands for 0.04.
    fields.push_back(corners_whole<&HarrisSetup::k>(
        {.key = "k",
         .low = 1,
         .high = 25,
         .option = "k",
         .value_name = "K",
         .help = QT_TRANSLATE_NOOP("command_line",
                                   "With --export corners: k = K / 100 in R, 1 to 25 (default "
                                   "4).")}));
    // The key repeats the lab's, which the group keeps apart as "corners.threshold". Options have
    // no group, hence the longer option name.
    fields.push_back(corners_whole<&HarrisSetup::threshold>(
        {.key = "threshold",
         .low = 0,
         .high = 100,
         .option = "corner-threshold",
         .value_name = "T",
         .help = QT_TRANSLATE_NOOP("command_line",
                                   "With --export corners: a corner's R is at least T percent "
                                   "of the largest, 0 to 100 (default 1).")}));
    {
        // The window's own: the command line's --map is the lab's.
        CornersField f{{.key = "mapping",
                        .group = "corners",
                        .kind = Kind::Choice,
                        .choices = names_of(
                            {Mapping::Absolute, Mapping::Clamp, Mapping::Offset, Mapping::Stretch}),
                        .fallback = std::string(name(CornersSetup{}.mapping))}};
        f.get = [](const CornersSetup& s) { return Value(std::string(name(s.mapping))); };
        f.set = [](CornersSetup& s, const Value& v) { s.mapping = chosen<Mapping>(v); };
        fields.push_back(f);
    }
    return fields;
}

// The pipeline's own check, and the lines' ranges, which a setup file may hold outside.
std::string pipeline_fault(const CannySetup& s) {
    // An empty text means no fault. The first fault found is returned and the later checks are
    // skipped.
    if (std::string fault = canny_fault(s); !fault.empty()) return fault;
    // 0 passes although the text says 1: it is how the setup holds that no count was given.
    if (s.votes < 0 || s.votes > MaxLineVotes)
        return "a line's votes are 1 to " + std::to_string(MaxLineVotes);
    if (s.lines < 1 || s.lines > MaxLines)
        return "the lines kept are 1 to " + std::to_string(MaxLines);
    return {};
}

// The pointer returned leads into the vector passed in, so that has to be one of the lasting
// tables and not a temporary. The first field with the wanted path wins; null if there is none.
template <class Fields>
auto find(const Fields& fields, std::string_view wanted) -> decltype(&fields.front()) {
    for (const auto& field : fields)
        if (path(field) == wanted) return &field;
    return nullptr;
}

// Both ends belong to the range.
bool in_range(const Description& field, int value) {
    return value >= field.low && value <= field.high;
}

// Without the spaces around it, as the command line's numbers are read.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r\f\v");
    // Text of nothing but spaces has to leave here: substr() would throw with a start of npos.
    if (first == std::string_view::npos) return {};
    // For " 12 " the first kept character is at 1 and the last at 2, so 2 − 1 + 1 = 2 characters
    // are taken.
    return std::string(text.substr(first, text.find_last_not_of(" \t\n\r\f\v") - first + 1));
}

// Reads the whole text as a decimal int or gives nothing: " +12 " is 12, while "12a", "1.5", an
// empty text and a number too large for an int are refused.
std::optional<int> whole_number(std::string_view given) {
    // The view on the next line points into this string, so it needs a name: a view of the
    // temporary would dangle.
    const std::string kept = trimmed(given);
    std::string_view text = kept;
    int value = 0;
    // std::from_chars takes a minus but no plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The comparison of the end catches what follows the digits: in "12a" the reading stops at the
    // a without an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

// The table is built at the first call and not changed afterwards, so references and pointers to
// its fields can be kept.
const std::vector<LabField>& lab_fields() {
    static const std::vector<LabField> fields = make_lab_fields();
    return fields;
}

const std::vector<PipelineField>& pipeline_fields() {
    static const std::vector<PipelineField> fields = make_pipeline_fields();
    return fields;
}

// The position of the field with this path, or -1, which the caller must test before using it as
// an index.
int Schema::index(std::string_view wanted) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (path(*fields_[i]) == wanted) return int(i);
    return -1;
}

// Joins the table to the check of a whole setup. Calling lab_fields() in the initialiser has the
// table finished before the schema, whichever is asked for first, and so destroyed after it.
const SchemaOf<Setup>& lab_schema() {
    static const SchemaOf<Setup> schema(lab_fields(), &setup_fault);
    return schema;
}

// Uses pipeline_fault() and not canny_fault() alone, so that the votes and the number of lines are
// checked too.
const SchemaOf<CannySetup>& pipeline_schema() {
    static const SchemaOf<CannySetup> schema(pipeline_fields(), &pipeline_fault);
    return schema;
}

const SchemaOf<CornersSetup>& corners_schema() {
    // The check sees the harris part alone. The mapping is held to its choices by its own field.
    static const SchemaOf<CornersSetup> schema(
        corners_fields(), [](const CornersSetup& setup) { return harris_fault(setup.harris); });
    return schema;
}

const std::vector<CornersField>& corners_fields() {
    static const std::vector<CornersField> fields = make_corners_fields();
    return fields;
}

// The name by which a field is looked up: "canny.low" with a group, plain "divisor" without one.
// The group is what keeps keys apart that occur twice, such as "threshold".
std::string path(const Description& field) {
    std::string name = field.group ? field.group : "";
    if (!name.empty()) name += '.';
    name += field.key;
    return name;
}

// Takes the full path: "noise.kind" is found and "kind" is not. Null for an unknown path, as with
// the two lookups below.
const LabField* lab_field(std::string_view wanted) {
    return find(lab_fields(), wanted);
}

const PipelineField* pipeline_field(std::string_view wanted) {
    return find(pipeline_fields(), wanted);
}

const CornersField* corners_field(std::string_view wanted) {
    return find(corners_fields(), wanted);
}

// Tells whether a setter may be given this Value: the right type for the kind and within the
// field's range or choices. A Value of the wrong type gives false and does not throw, because the
// pointers below are null then.
bool fits(const Description& field, const Value& value) {
    // Empty is decided before the kind is looked at: it fits an optional field of whatever kind
    // and no other.
    if (std::holds_alternative<std::monostate>(value)) return field.optional;
    const int* number = std::get_if<int>(&value);
    const std::string* word = std::get_if<std::string>(&value);
    switch (field.kind) {
        case Kind::Whole:
        case Kind::Tenths:
            return number && in_range(field, *number);
        case Kind::Level:
            // The lab's threshold takes 0 to 255 or its one word: 256 and "auto" both fail.
            return (number && in_range(field, *number)) || (word && *word == field.word);
        case Kind::Choice:
            if (!word) return false;
            for (const char* choice : field.choices)
                if (*word == choice) return true;
            return false;
        case Kind::Truth:
            return std::holds_alternative<bool>(value);
        case Kind::Kernel:
            // A kernel must also pass its own check, where an empty text means no fault.
            return std::holds_alternative<Kernel>(value) &&
                   kernel_fault(std::get<Kernel>(value)).empty();
    }
    return false;
}

// The placeholder shown after an option. A given name comes first; without one a choice lists its
// words, so the corners' window gives "3|5|7", and other kinds give an empty text.
std::string value_name(const Description& field) {
    if (field.value_name || field.kind != Kind::Choice)
        return field.value_name ? field.value_name : "";
    std::string joined;
    for (const char* choice : field.choices) {
        if (!joined.empty()) joined += '|';
        joined += choice;
    }
    return joined;
}

std::string text(const Description& field, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        if (field.kind != Kind::Tenths) return std::to_string(*number);
        // The sign is written apart, as the division would lose it: −5 / 10 is 0, and the text
        // would be 0.5 instead of -0.5. For 14 the parts are 1 and 4, giving 1.4.
        std::string written = *number < 0 ? "-" : "";
        written += std::to_string(std::abs(*number) / 10);
        written += '.';
        written += std::to_string(std::abs(*number) % 10);
        return written;
    }
    if (const bool* truth = std::get_if<bool>(&value)) return *truth ? "true" : "false";
    if (const std::string* word = std::get_if<std::string>(&value)) return *word;
    if (const Kernel* kernel = std::get_if<Kernel>(&value)) return kernel_text(*kernel);
    // An empty Value is written as no text.
    return {};
}

// Reads a text by the field's kind and gives nothing if it can't be read or doesn't fit. The
// reason is passed on to parse_kernel() alone; for the other kinds it stays untouched, so the
// caller has to word the message itself.
std::optional<Value> from_text(const Description& field, std::string_view text, std::string* why) {
    std::optional<Value> value;
    switch (field.kind) {
        case Kind::Whole:
            if (const auto number = whole_number(text)) value = *number;
            break;
        case Kind::Tenths: {
            // A decimal within the range as it is given, then to the nearest tenth: "1.4", "2".
            const std::string given = trimmed(text);
            // Keeps out what strtod would also read, such as "inf", "nan" and hexadecimal numbers.
            const bool plain =
                !given.empty() && given.find_first_not_of("0123456789.+-eE") == std::string::npos;
            char* end = nullptr;
            const double d = plain ? std::strtod(given.c_str(), &end) : 0;
            // The end must be reached, so "1.4.2" fails, and "1e999" fails as infinite. The range
            // is tested before rounding: for sigma 3.04 is refused, though it would round to 30
            // tenths, while 1.44 becomes 14. The small margin allows for the error of a binary
            // fraction times 10.
            if (plain && end == given.c_str() + given.size() && std::isfinite(d) &&
                d * 10 >= field.low - 1e-8 && d * 10 <= field.high + 1e-8)
                value = int(std::lround(d * 10));
            break;
        }
        case Kind::Level:
            // The word has to match exactly, without spaces around it, while a number may have
            // them.
            if (field.word && text == field.word)
                value = std::string(text);
            else if (const auto number = whole_number(text))
                value = *number;
            break;
        case Kind::Choice:
            // Takes the text as it is; whether it is one of the choices is decided by fits() at
            // the end.
            value = std::string(text);
            break;
        case Kind::Truth:
            // Other spellings, such as "1" or "yes", leave the value empty.
            if (text == "true" || text == "false") value = text == "true";
            break;
        case Kind::Kernel:
            if (auto kernel = parse_kernel(text, why)) value = std::move(*kernel);
            break;
    }
    // The common gate for the kinds above: a divisor of "0" is read as a number and dropped here.
    // What is returned can therefore go straight to the field's setter.
    if (value && !fits(field, *value)) value.reset();
    return value;
}

}  // namespace setup_fields
