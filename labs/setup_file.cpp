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

#include "safe_file.h"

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
    template <class Choice>
    Choice choice(const QJsonObject& o, const char* name) {
        const QJsonValue v = field(o, name);
        const auto c = named<Choice>(v.toString().toStdString());
        if (reason.isEmpty() && !c)
            reason = QCoreApplication::translate("setup_file", "the field “%1” has no choice %2")
                         .arg(QLatin1String(name), shown(v));
        return c.value_or(Choice{});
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

QByteArray to_json(const Setup& s, const QString& picture) {
    QJsonObject o{{"edgelab-setup", Version},
                  {"kernel", kernel_json(s.x)},
                  {"divisor", s.divisor},
                  {"rounding", name(s.rounding)},
                  {"mapping", name(s.mapping)},
                  {"magnitude", name(s.magnitude)},
                  {"g-from", name(s.g_from)},
                  {"border", name(s.border)},
                  {"start", s.start},
                  {"noise", QJsonObject{{"kind", name(s.noise.kind)},
                                        {"amount", s.noise.amount},
                                        {"seed", qint64(s.noise.seed)}}},
                  {"direction", s.direction},
                  {"threshold", s.otsu        ? QJsonValue(QStringLiteral("otsu"))
                                : s.threshold ? QJsonValue(*s.threshold)
                                              : QJsonValue()}};
    if (s.y) o.insert("kernel-y", kernel_json(*s.y));
    // Written only where used, so that a setup of a weighted sum reads as it always did.
    if (s.rank) o.insert("rank", name(*s.rank));
    if (s.zero_crossings) o.insert("zero-crossings", *s.zero_crossings);
    if (s.response) o.insert("response", true);
    if (!picture.isEmpty()) o.insert("picture", picture);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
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

}  // namespace

std::optional<Setup> from_json(const QByteArray& json, QString* reason) {
    const std::optional<QJsonObject> object = setup_object(json, reason);
    if (!object) return std::nullopt;
    const QJsonObject& o = *object;
    // A pipeline's file told apart from a lab's with a field missing.
    if (!o.contains(QLatin1String("kernel")) && o.contains(QLatin1String("canny"))) {
        *reason = tr("it is a setup of the edge pipeline, not of the kernel lab");
        return std::nullopt;
    }
    Reader read;
    Setup s;
    s.x = read.kernel(o, "kernel");
    if (o.contains(QLatin1String("kernel-y"))) s.y = read.kernel(o, "kernel-y");
    s.divisor = read.number(o, "divisor");
    s.rounding = read.choice<Rounding>(o, "rounding");
    s.mapping = read.choice<Mapping>(o, "mapping");
    s.magnitude = read.choice<Magnitude>(o, "magnitude");
    s.g_from = read.choice<GFrom>(o, "g-from");
    s.border = read.choice<Border>(o, "border");
    s.start = read.number(o, "start");
    const QJsonObject noise = read.object(o, "noise");
    s.noise.kind = read.choice<NoiseKind>(noise, "kind");
    s.noise.amount = read.number(noise, "amount");
    const int seed = read.number(noise, "seed");
    if (read.reason.isEmpty() && (seed < 0 || seed > MaxSeed))
        read.reason = tr("the seed %1 is outside 0 … %2").arg(seed).arg(MaxSeed);
    s.noise.seed = unsigned(seed);
    s.direction = read.truth(o, "direction");
    const QJsonValue threshold = read.field(o, "threshold");
    s.otsu = threshold == QJsonValue(QStringLiteral("otsu"));
    if (read.reason.isEmpty() && !threshold.isNull() && !s.otsu && !Reader::whole(threshold))
        read.reason = tr("the field “threshold” holds %1, not a whole number, “otsu” or null")
                          .arg(Reader::shown(threshold));
    if (o.contains(QLatin1String("rank"))) s.rank = read.choice<Rank>(o, "rank");
    if (o.contains(QLatin1String("zero-crossings")))
        s.zero_crossings = read.number(o, "zero-crossings");
    if (o.contains(QLatin1String("response"))) s.response = read.truth(o, "response");
    if (s.otsu)
        s.threshold = 128;  // chosen when the result is computed
    else if (!threshold.isNull())
        s.threshold = threshold.toInt();
    if (!read.reason.isEmpty()) {
        *reason = read.reason;
        return std::nullopt;
    }
    if (const std::string fault = setup_fault(s); !fault.empty()) {
        *reason = QString::fromStdString(fault);
        return std::nullopt;
    }
    return s;
}

QByteArray to_json(const CannySetup& s, const QString& picture) {
    // σ as the option takes it, in tenths written as a decimal: 1.4.
    QJsonObject o{
        {"edgelab-setup", Version},
        {"canny", QJsonObject{{"sigma", s.sigma_tenths / 10.0}, {"low", s.low}, {"high", s.high}}}};
    if (!picture.isEmpty()) o.insert("picture", picture);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<CannySetup> canny_from_json(const QByteArray& json, QString* reason) {
    const std::optional<QJsonObject> object = setup_object(json, reason);
    if (!object) return std::nullopt;
    if (!object->contains(QLatin1String("canny")) && object->contains(QLatin1String("kernel"))) {
        *reason = tr("it is a setup of the kernel lab, not of the edge pipeline");
        return std::nullopt;
    }
    Reader read;
    const QJsonObject o = read.object(*object, "canny");
    const QJsonValue sigma = read.field(o, "sigma");
    CannySetup s;
    if (read.reason.isEmpty() && (!sigma.isDouble() || !std::isfinite(sigma.toDouble()) ||
                                  std::abs(sigma.toDouble()) > 1000))
        read.reason = tr("the field “sigma” holds %1, not a number").arg(Reader::shown(sigma));
    if (read.reason.isEmpty()) s.sigma_tenths = int(std::lround(sigma.toDouble() * 10));
    s.low = read.number(o, "low");
    s.high = read.number(o, "high");
    if (!read.reason.isEmpty()) {
        *reason = read.reason;
        return std::nullopt;
    }
    if (const std::string fault = canny_fault(s); !fault.empty()) {
        *reason = QString::fromStdString(fault);
        return std::nullopt;
    }
    return s;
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
        return opened.setup.has_value();
    });
}

Opened open_canny(const QString& path) {
    return open_with(path, [](const QByteArray& bytes, Opened& opened, QString* reason) {
        opened.canny = canny_from_json(bytes, reason);
        return opened.canny.has_value();
    });
}

bool save(const Setup& setup, const QString& path, QString* error, const QString& picture) {
    return write(to_json(setup, recorded(picture, path)), path, error);
}

bool save(const CannySetup& setup, const QString& path, QString* error, const QString& picture) {
    return write(to_json(setup, recorded(picture, path)), path, error);
}

}  // namespace setup_file
