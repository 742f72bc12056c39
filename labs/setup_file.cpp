#include "setup_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <functional>
#include <map>

#include "safe_file.h"
#include "setup_fields.h"

using namespace kernels;

namespace setup_file {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("setup_file", text);
}

QJsonObject kernel_json(const Kernel& k) {
    QJsonArray weights;
    for (const int w : k.weights) weights.append(w);
    return {{"width", k.width},
            {"height", k.height},
            {"anchor", QJsonArray{k.anchor_x, k.anchor_y}},
            {"weights", weights}};
}

// Every field must be there: a setup read with a guess would not be the one handed out.
struct Reader {
    QString reason;

    QJsonValue field(const QJsonObject& o, const char* name) {
        if (!reason.isEmpty()) return {};
        if (!o.contains(QLatin1String(name)))
            reason = QCoreApplication::translate("setup_file", "the field “%1” is missing")
                         .arg(QLatin1String(name));
        return o.value(QLatin1String(name));
    }
    // A whole number, within the range an int holds.
    static bool whole(const QJsonValue& v) {
        if (!v.isDouble()) return false;
        const double d = v.toDouble();
        return d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0;
    }
    int number(const QJsonObject& o, const char* name) {
        const QJsonValue v = field(o, name);
        if (reason.isEmpty() && !whole(v))
            reason = QCoreApplication::translate("setup_file",
                                                 "the field “%1” holds %2, not a whole number")
                         .arg(QLatin1String(name), shown(v));
        return reason.isEmpty() ? v.toInt() : 0;
    }
    bool truth(const QJsonObject& o, const char* name) {
        const QJsonValue v = field(o, name);
        if (reason.isEmpty() && !v.isBool())
            reason = QCoreApplication::translate("setup_file",
                                                 "the field “%1” holds %2, not true or false")
                         .arg(QLatin1String(name), shown(v));
        return v.toBool();
    }
    QJsonObject object(const QJsonObject& o, const char* name) {
        const QJsonValue v = field(o, name);
        if (reason.isEmpty() && !v.isObject())
            reason = QCoreApplication::translate("setup_file",
                                                 "the field “%1” holds %2, not a group of fields")
                         .arg(QLatin1String(name), shown(v));
        return v.toObject();
    }
    Kernel kernel(const QJsonObject& o, const char* name) {
        const QJsonObject k = object(o, name);
        Kernel kernel;
        kernel.width = number(k, "width");
        kernel.height = number(k, "height");
        const QJsonValue anchor = field(k, "anchor");
        const QJsonValue weights = field(k, "weights");
        if (!reason.isEmpty()) return kernel;
        const QJsonArray xy = anchor.toArray();
        if (!anchor.isArray() || xy.size() != 2 || !whole(xy.at(0)) || !whole(xy.at(1))) {
            reason = QCoreApplication::translate("setup_file",
                                                 "the anchor holds %1, not two whole numbers")
                         .arg(shown(anchor));
            return kernel;
        }
        kernel.anchor_x = xy.at(0).toInt();
        kernel.anchor_y = xy.at(1).toInt();
        if (!weights.isArray()) {
            reason = QCoreApplication::translate("setup_file",
                                                 "the weights hold %1, not a list of numbers")
                         .arg(shown(weights));
            return kernel;
        }
        kernel.weights.clear();
        for (const QJsonValue w : weights.toArray()) {
            if (!whole(w)) {
                reason =
                    QCoreApplication::translate("setup_file", "the weight %1 is not a whole number")
                        .arg(shown(w));
                return kernel;
            }
            kernel.weights.push_back(w.toInt());
        }
        return kernel;
    }
    // A value as the file holds it, on one line and not too long to read.
    static QString shown(const QJsonValue& v) {
        QString text;
        if (v.isString())
            text = QStringLiteral("“%1”").arg(v.toString());
        else if (v.isUndefined())
            text = QStringLiteral("nothing");
        else
            text = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))
                       .mid(1)
                       .chopped(1);
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
    }
};

}  // namespace

namespace {

// A field's value as the file holds it: a kernel as its group of fields, tenths as a decimal
// (1.4), none as null.
QJsonValue json_of(const setup_fields::Description& field, const setup_fields::Value& value) {
    using setup_fields::Kind;
    if (const Kernel* kernel = std::get_if<Kernel>(&value)) return kernel_json(*kernel);
    if (const int* number = std::get_if<int>(&value))
        return field.kind == Kind::Tenths ? QJsonValue(*number / 10.0) : QJsonValue(*number);
    if (const bool* truth = std::get_if<bool>(&value)) return *truth;
    if (const std::string* word = std::get_if<std::string>(&value))
        return QString::fromStdString(*word);
    return QJsonValue();
}

// Every field of the setup, each in its group; a field written only where used is left out at
// its default, so that a setup of a weighted sum reads as it always did.
QByteArray written(const setup_fields::Schema& schema, const setup_fields::Values& values,
                   const QString& picture) {
    QJsonObject o{{"edgelab-setup", Version}};
    std::map<QString, QJsonObject> groups;
    for (std::size_t i = 0; i < schema.fields().size(); ++i) {
        const setup_fields::Description& field = *schema.fields()[i];
        const setup_fields::Value& value = values[i];
        if (field.written == setup_fields::Written::WhenUsed && value == field.fallback) continue;
        QJsonObject& into = field.group ? groups[QLatin1String(field.group)] : o;
        into.insert(QLatin1String(field.key), json_of(field, value));
    }
    for (const auto& [name, group] : groups) o.insert(name, group);
    if (!picture.isEmpty()) o.insert("picture", picture);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Reads every field the file must have, in the order of the rows, into `values`; the first
// reason a field cannot be read is the one told.
void read_fields(const setup_fields::Schema& schema, const QJsonObject& top, Reader& read,
                 setup_fields::Values& values) {
    using setup_fields::Kind;
    std::map<QString, QJsonObject> groups;
    for (std::size_t i = 0; i < schema.fields().size(); ++i) {
        const setup_fields::Description& field = *schema.fields()[i];
        const QLatin1String key(field.key);
        if (field.group && !groups.count(QLatin1String(field.group)))
            groups[QLatin1String(field.group)] = read.object(top, field.group);
        const QJsonObject& o = field.group ? groups[QLatin1String(field.group)] : top;
        if (!read.reason.isEmpty()) return;
        if (field.written == setup_fields::Written::WhenUsed && !o.contains(key)) continue;
        setup_fields::Value value;
        switch (field.kind) {
            case Kind::Kernel:
                value = read.kernel(o, field.key);
                break;
            case Kind::Whole:
                value = read.number(o, field.key);
                break;
            case Kind::Truth:
                value = read.truth(o, field.key);
                break;
            case Kind::Choice: {
                const QJsonValue v = read.field(o, field.key);
                value = v.toString().toStdString();
                if (read.reason.isEmpty() && (!v.isString() || !setup_fields::fits(field, value)))
                    read.reason =
                        QCoreApplication::translate("setup_file", "the field “%1” has no choice %2")
                            .arg(key, Reader::shown(v));
                break;
            }
            case Kind::Tenths: {
                const QJsonValue v = read.field(o, field.key);
                if (read.reason.isEmpty() && (!v.isDouble() || !std::isfinite(v.toDouble()) ||
                                              std::abs(v.toDouble()) > 1000))
                    read.reason = QCoreApplication::translate(
                                      "setup_file", "the field “%1” holds %2, not a number")
                                      .arg(key, Reader::shown(v));
                value = int(std::lround(v.toDouble() * 10));
                break;
            }
            case Kind::Level: {
                const QJsonValue v = read.field(o, field.key);
                if (v.isNull())
                    value = std::monostate();
                else if (field.word && v == QJsonValue(QLatin1String(field.word)))
                    value = std::string(field.word);
                else if (Reader::whole(v))
                    value = v.toInt();
                else if (read.reason.isEmpty())
                    read.reason = QCoreApplication::translate(
                                      "setup_file",
                                      "the field “%1” holds %2, not a whole number, “%3” or null")
                                      .arg(key, Reader::shown(v), QLatin1String(field.word));
                break;
            }
        }
        // The seed is kept unsigned: one below 0 would reach the setup's own check as another
        // number.
        if (const int* seed = std::get_if<int>(&value); read.reason.isEmpty() && seed &&
                                                        setup_fields::path(field) == "noise.seed" &&
                                                        !setup_fields::fits(field, value))
            read.reason = QCoreApplication::translate("setup_file", "the seed %1 is outside 0 … %2")
                              .arg(*seed)
                              .arg(field.high);
        if (read.reason.isEmpty()) values[i] = value;
    }
}

}  // namespace

QByteArray to_json(const setup_fields::Schema& schema, const setup_fields::Values& values,
                   const QString& picture) {
    return written(schema, values, picture);
}

QByteArray to_json(const Setup& s, const QString& picture) {
    return written(setup_fields::lab_schema(), setup_fields::lab_schema().values(s), picture);
}

namespace {

// The fields of a setup of this version, whichever window's; none, with the reason, otherwise.
std::optional<QJsonObject> setup_object(const QByteArray& json, QString* reason) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        *reason = tr("it is not JSON (%1)").arg(parse.errorString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        *reason = tr("it holds no setup: a setup is a group of fields in braces");
        return std::nullopt;
    }
    const QJsonObject o = document.object();
    Reader read;
    const int version = read.number(o, "edgelab-setup");
    if (!read.reason.isEmpty()) {
        *reason = tr("it is not an edgelab setup");
        return std::nullopt;
    }
    if (version != Version) {
        *reason = tr("it is a setup of version %1; this edgelab reads version %2")
                      .arg(version)
                      .arg(Version);
        return std::nullopt;
    }
    return o;
}

// What a file of one kind's setup is told, read as another's: whose it is, and what opens it.
// A file is a kind's where it has the kind's first field, or its group.
struct Mistaken {
    const setup_fields::Schema& read_as;
    const setup_fields::Schema& is_of;
    const char* told;
    const char* key;  // the option that opens its window, and its --export
};

QLatin1String mark(const setup_fields::Schema& schema) {
    const setup_fields::Description& first = *schema.fields().front();
    return QLatin1String(first.group ? first.group : first.key);
}

// Why `o` is not a setup of `schema`'s but another kind's; empty where it is not another's.
QString mistaken_for(const setup_fields::Schema& schema, const QJsonObject& o) {
    using namespace setup_fields;
    static const Mistaken mistakes[] = {
        {lab_schema(), pipeline_schema(),
         QT_TRANSLATE_NOOP("setup_file",
                           "it is a setup of the edge pipeline, not of the kernel lab"),
         "canny"},
        {lab_schema(), corners_schema(),
         QT_TRANSLATE_NOOP("setup_file",
                           "it is a setup of the corners window, not of the kernel lab"),
         "corners"},
        {pipeline_schema(), lab_schema(),
         QT_TRANSLATE_NOOP("setup_file",
                           "it is a setup of the kernel lab, not of the edge pipeline"),
         "lab"},
        {pipeline_schema(), corners_schema(),
         QT_TRANSLATE_NOOP("setup_file",
                           "it is a setup of the corners window, not of the edge pipeline"),
         "corners"},
        {corners_schema(), lab_schema(),
         QT_TRANSLATE_NOOP("setup_file",
                           "it is a setup of the kernel lab, not of the corners window"),
         "lab"},
        {corners_schema(), pipeline_schema(),
         QT_TRANSLATE_NOOP("setup_file",
                           "it is a setup of the edge pipeline, not of the corners window"),
         "canny"},
    };
    if (o.contains(mark(schema))) return {};
    for (const Mistaken& mistake : mistakes)
        if (&mistake.read_as == &schema && o.contains(mark(mistake.is_of)))
            return tr("%1; open it with --%2 or --export %2")
                .arg(tr(mistake.told), QLatin1String(mistake.key));
    return {};
}

// The schema's fields as the file holds them, those it leaves out at their defaults, and
// checked as the setup's own check does; none, with the first reason, where they cannot be.
std::optional<setup_fields::Values> fields_of(const setup_fields::Schema& schema,
                                              const QJsonObject& o, QString* reason) {
    if (QString mistaken = mistaken_for(schema, o); !mistaken.isEmpty()) {
        *reason = mistaken;
        return std::nullopt;
    }
    Reader read;
    setup_fields::Values values = schema.fresh();
    read_fields(schema, o, read, values);
    if (!read.reason.isEmpty()) {
        *reason = read.reason;
        return std::nullopt;
    }
    if (const std::string fault = schema.fault(values); !fault.empty()) {
        *reason = QString::fromStdString(fault);
        return std::nullopt;
    }
    return values;
}

}  // namespace

std::optional<Setup> from_json(const QByteArray& json, QString* reason) {
    const std::optional<QJsonObject> object = setup_object(json, reason);
    if (!object) return std::nullopt;
    const auto values = fields_of(setup_fields::lab_schema(), *object, reason);
    if (!values) return std::nullopt;
    return setup_fields::lab_schema().setup(*values);
}

QByteArray to_json(const CannySetup& s, const QString& picture) {
    return written(setup_fields::pipeline_schema(), setup_fields::pipeline_schema().values(s),
                   picture);
}

std::optional<CannySetup> canny_from_json(const QByteArray& json, QString* reason) {
    const std::optional<QJsonObject> object = setup_object(json, reason);
    if (!object) return std::nullopt;
    const auto values = fields_of(setup_fields::pipeline_schema(), *object, reason);
    if (!values) return std::nullopt;
    return setup_fields::pipeline_schema().setup(*values);
}

std::optional<setup_fields::Values> from_json(const setup_fields::Schema& schema,
                                              const QByteArray& json, QString* reason) {
    const std::optional<QJsonObject> object = setup_object(json, reason);
    return object ? fields_of(schema, *object, reason) : std::nullopt;
}

namespace {

// The file at `path` read by `read`, which fills in its setup or gives the reason it cannot,
// and the picture it names.
Opened open_with(const QString& path,
                 const std::function<bool(const QByteArray&, Opened&, QString*)>& read) {
    const QFileInfo info(path);
    // The name as given where it has none of its own ("folder/"), on one line.
    QString name = info.fileName().isEmpty() ? path : info.fileName();
    name.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    const auto refused_with = [](const QString& error) {
        Opened refused;
        refused.error = error;
        return refused;
    };
    const auto refused = [&](const QString& why) {
        return refused_with(tr("edgelab cannot open the setup “%1”: %2.").arg(name, why));
    };
    if (!info.exists()) return refused(tr("there is no such file"));
    if (info.isDir()) return refused(tr("it is a folder, not a setup"));
    // A pipe or a device is never opened: reading one could wait for ever.
    if (!info.isFile()) return refused(tr("it is not an ordinary file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(tr("you are not allowed to read it"));
    // A setup is a few hundred bytes; anything far larger is not one.
    const QByteArray bytes = file.read(1 << 20);
    QString reason;
    Opened opened;
    if (!read(bytes, opened, &reason))
        return refused_with(tr("edgelab cannot use the setup “%1”: %2.").arg(name, reason));
    // The picture it was made on, where it says: a pattern's name, or a file's path, which may
    // be relative to the setup's own folder (a setup handed out with its picture).
    const QJsonValue picture = QJsonDocument::fromJson(bytes).object().value("picture");
    if (picture.isUndefined()) return opened;
    if (!picture.isString() || picture.toString().isEmpty())
        return refused_with(tr("edgelab cannot use the setup “%1”: %2.")
                                .arg(name, tr("the field “picture” is not a picture's name")));
    QString where = picture.toString();
    const QFileInfo beside(QFileInfo(path).dir(), where);
    if (QFileInfo(where).isRelative() && beside.exists()) where = beside.absoluteFilePath();
    opened.picture = where;
    return opened;
}

// A picture in the setup's folder is recorded by its name there, so that the two can be handed
// out together.
QString recorded(const QString& picture, const QString& path) {
    if (!QFileInfo(picture).isAbsolute()) return picture;
    const QString relative = QFileInfo(path).absoluteDir().relativeFilePath(picture);
    return relative.startsWith(QLatin1String("..")) ? picture : relative;
}

bool write(const QByteArray& json, const QString& path, QString* error) {
    if (QString reason; !safe_file::write(path, json, &reason)) {
        *error =
            tr("edgelab cannot save the setup “%1”: %2.").arg(QFileInfo(path).fileName(), reason);
        return false;
    }
    return true;
}

}  // namespace

Opened open(const QString& path) {
    return open_with(path, [](const QByteArray& bytes, Opened& opened, QString* reason) {
        opened.setup = from_json(bytes, reason);
        if (opened.setup) opened.values = setup_fields::lab_schema().values(*opened.setup);
        return opened.setup.has_value();
    });
}

Opened open_canny(const QString& path) {
    return open_with(path, [](const QByteArray& bytes, Opened& opened, QString* reason) {
        opened.canny = canny_from_json(bytes, reason);
        if (opened.canny) opened.values = setup_fields::pipeline_schema().values(*opened.canny);
        return opened.canny.has_value();
    });
}

Opened open(const QString& path, const setup_fields::Schema& schema) {
    return open_with(path, [&schema](const QByteArray& bytes, Opened& opened, QString* reason) {
        opened.values = from_json(schema, bytes, reason);
        return opened.values.has_value();
    });
}

bool save(const setup_fields::Schema& schema, const setup_fields::Values& values,
          const QString& path, QString* error, const QString& picture) {
    return write(to_json(schema, values, recorded(picture, path)), path, error);
}

bool save(const Setup& setup, const QString& path, QString* error, const QString& picture) {
    return write(to_json(setup, recorded(picture, path)), path, error);
}

bool save(const CannySetup& setup, const QString& path, QString* error, const QString& picture) {
    return write(to_json(setup, recorded(picture, path)), path, error);
}

}  // namespace setup_file
