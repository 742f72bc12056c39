#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "canny.h"
#include "corners_setup.h"
#include "kernel.h"

// Every field of the kernel lab's setup and of the edge pipeline's, each described once, without
// Qt: what the setup file calls it, the command line's option that sets it, what it holds, its
// default and its help. The setup file's reader and writer, the command line and its help loop
// over these rows instead of naming the fields (a test holds the manual page and the completion
// equal to the help); a new field of a setup is one row here.
//
//   for (const auto& field : setup_fields::lab_fields())
//       if (field.get(a) != field.get(b)) …               // the setups differ in this field
//   field.set(setup, setup_fields::Value{5});             // a value that fits(field, value)
//
// A window's control for a field follows its kind: a spin box over low … high for Whole (one
// decimal for Tenths), a list of `choices` for Choice, a check box for Truth, the kernel editor
// for Kernel; a check box for none where the field is `optional`, and for a Level one more for
// its `word`. A field with no `option` ("start") is the window's own.
//
// The texts (help) are English and marked for translation in the context "command_line": a
// window or the command line shows them through QCoreApplication::translate("command_line", …).
namespace setup_fields {

// What a field holds, and so which alternative of Value it takes.
enum class Kind {
    Whole,   // int, low … high
    Tenths,  // int, low … high in tenths: 14 is 1.4, written as a decimal in the file
    Choice,  // std::string, one of `choices`: the names the file and the command line use
    Truth,   // bool
    Kernel,  // kernels::Kernel
    // int, low … high; or std::string, the `word` (the threshold's "otsu": a level the lab
    // chooses); or none
    Level,
};

// A field's value. std::monostate is none: only a field that is `optional` holds it.
using Value = std::variant<std::monostate, int, bool, std::string, kernels::Kernel>;

// Whether the setup file always has the field, or only where it is used (not the default).
enum class Written {
    Always,   // none is written as null
    WhenUsed  // left out at its default; a file without it reads as the default
};

// One field, as every place that shows, reads or writes it sees it.
struct Description {
    const char* key;              // in the setup file: "divisor", "g-from"
    const char* group = nullptr;  // the group of fields it is in in the file ("noise"), if any
    Kind kind = Kind::Whole;
    int low = 0, high = 0;                  // Whole, Tenths and Level
    std::vector<const char*> choices = {};  // Choice
    const char* word = nullptr;             // Level
    bool optional = false;                  // may hold none
    Written written = Written::Always;
    Value fallback = {};  // the default: the value in a setup made fresh
    // The command line's option that sets it, without its dashes; none for a field with no
    // option. Fields may share one option whose value has a part for each, split by ':', in the
    // order of the rows ("--noise gaussian:3" sets the noise's kind and its amount).
    const char* option = nullptr;
    // The option's value as the help names it ("N", "ROWS"); for a choice, none: the choices
    // joined by "|" (see value_name()). For a Truth the option takes no value.
    const char* value_name = nullptr;
    // The option's help, English, in the context "command_line"; for fields sharing an option,
    // on the first of them.
    const char* help = nullptr;
    // The value the option stands for given without one ("--zero-crossings" alone is 0).
    std::optional<int> bare = std::nullopt;
};

// A field of a setup of type `Setup`, with its typed access to it.
template <class Setup>
struct Field : Description {
    Value (*get)(const Setup& setup) = nullptr;
    // `value` must hold the kind's alternative (or none, where the field may), and for a
    // choice one of its choices; a number outside the range is kept as it is, for the setup's
    // own check (kernels::setup_fault, canny_fault) to tell. set(s, get(t)) copies the field
    // from t to s.
    void (*set)(Setup& setup, const Value& value) = nullptr;
};

// The largest least votes of a line, and the most lines kept, that the pipeline's setup takes.
constexpr int MaxLineVotes = 1'000'000;
constexpr int MaxLines = 100;

using LabField = Field<kernels::Setup>;
using PipelineField = Field<kernels::CannySetup>;
using CornersField = Field<kernels::CornersSetup>;

// The kernel lab's fields in the order the setup file is read, which is the order its reasons
// are found in; the edge pipeline's (all in the group "canny").
const std::vector<LabField>& lab_fields();
const std::vector<PipelineField>& pipeline_fields();
// The corners' window's (all in the group "corners"): the window, K, the threshold and the
// products' mapping.
const std::vector<CornersField>& corners_fields();

// A setup as its fields' values, one a row of its schema, in the rows' order: what reads, writes,
// shows or sets a kind's setup without knowing its type holds these.
using Values = std::vector<Value>;

// A kind's setup fields without its type: what the command line, the setup file and the help
// loop over for every kind alike. SchemaOf<Setup> makes one of a kind's rows.
class Schema {
public:
    virtual ~Schema() = default;
    // Its fields in their rows' order.
    const std::vector<const Description*>& fields() const { return fields_; }
    // The place of the field of path() `path` among them; -1 for none.
    int index(std::string_view path) const;
    // The values of a setup made fresh.
    virtual Values fresh() const = 0;
    // Why a setup of these values cannot be used, or empty: the setup's own check.
    virtual std::string fault(const Values& values) const = 0;

protected:
    std::vector<const Description*> fields_;
};

template <class Setup>
class SchemaOf : public Schema {
public:
    SchemaOf(const std::vector<Field<Setup>>& rows, std::string (*fault)(const Setup&))
        : rows_(rows), fault_(fault) {
        for (const Field<Setup>& row : rows_) fields_.push_back(&row);
    }
    Values values(const Setup& setup) const {
        Values made;
        for (const Field<Setup>& row : rows_) made.push_back(row.get(setup));
        return made;
    }
    // Every field of `setup` set to its value in `values`; what the schema has no row for kept.
    void apply(const Values& values, Setup& setup) const {
        for (std::size_t i = 0; i < rows_.size() && i < values.size(); ++i)
            rows_[i].set(setup, values[i]);
    }
    Setup setup(const Values& values) const {
        Setup made{};
        apply(values, made);
        return made;
    }
    Values fresh() const override { return values(Setup{}); }
    std::string fault(const Values& values) const override { return fault_(setup(values)); }

private:
    const std::vector<Field<Setup>>& rows_;
    std::string (*fault_)(const Setup&);
};

// The kernel lab's and the edge pipeline's.
const SchemaOf<kernels::Setup>& lab_schema();
const SchemaOf<kernels::CannySetup>& pipeline_schema();
const SchemaOf<kernels::CornersSetup>& corners_schema();

// The field's name among the schema's fields: its key, after its group's ("noise.seed").
std::string path(const Description& field);
// By path(); nullptr for a path that is none.
const LabField* lab_field(std::string_view path);
const PipelineField* pipeline_field(std::string_view path);
const CornersField* corners_field(std::string_view path);

// Whether `value` is one the field can hold: the kind's alternative, within the range, one of
// the choices, none only where it may be.
bool fits(const Description& field, const Value& value);
// The option's value as the help names it: the value name, or the choices joined by "|".
std::string value_name(const Description& field);
// The value as the command line writes it: "14" is "1.4" for Tenths, a kernel as
// kernels::kernel_text writes it, none as "".
std::string text(const Description& field, const Value& value);
// The value `text` stands for, as the command line takes it; none where the text is no value
// the field can hold, with a kernel's reason in `why`.
std::optional<Value> from_text(const Description& field, std::string_view text,
                               std::string* why = nullptr);

}  // namespace setup_fields
