#include "setup_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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
    int number(const QJsonObject& o, const char* name) {
        const QJsonValue v = field(o, name);
        if (reason.isEmpty() && (!v.isDouble() || v.toDouble() != double(v.toInt())))
            reason =
                QCoreApplication::translate("setup_file", "the field “%1” is not a whole number")
                    .arg(QLatin1String(name));
        return v.toInt();
    }
    template <class Choice>
    Choice choice(const QJsonObject& o, const char* name) {
        const QJsonValue v = field(o, name);
        const auto c = named<Choice>(v.toString().toStdString());
        if (reason.isEmpty() && !c)
            reason = QCoreApplication::translate("setup_file", "the field “%1” has no choice “%2”")
                         .arg(QLatin1String(name), v.toString());
        return c.value_or(Choice{});
    }
    Kernel kernel(const QJsonObject& o, const char* name) {
        const QJsonObject k = field(o, name).toObject();
        Kernel kernel;
        kernel.width = number(k, "width");
        kernel.height = number(k, "height");
        const QJsonArray anchor = field(k, "anchor").toArray();
        const QJsonArray weights = field(k, "weights").toArray();
        if (!reason.isEmpty()) return kernel;
        if (anchor.size() != 2)
            reason = QCoreApplication::translate("setup_file", "the anchor is not two numbers");
        kernel.anchor_x = anchor.at(0).toInt();
        kernel.anchor_y = anchor.at(1).toInt();
        kernel.weights.clear();
        for (const QJsonValue w : weights) kernel.weights.push_back(w.toInt(-1000));
        return kernel;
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
                  {"threshold", s.threshold ? QJsonValue(*s.threshold) : QJsonValue()}};
    if (s.y) o.insert("kernel-y", kernel_json(*s.y));
    if (!picture.isEmpty()) o.insert("picture", picture);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<Setup> from_json(const QByteArray& json, QString* reason) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        *reason = tr("it is not JSON (%1)").arg(parse.errorString());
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
    const QJsonObject noise = read.field(o, "noise").toObject();
    s.noise.kind = read.choice<NoiseKind>(noise, "kind");
    s.noise.amount = read.number(noise, "amount");
    s.noise.seed = unsigned(read.number(noise, "seed"));
    s.direction = read.field(o, "direction").toBool();
    const QJsonValue threshold = read.field(o, "threshold");
    if (!threshold.isNull()) s.threshold = threshold.toInt();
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

Opened open(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {std::nullopt,
                tr("edgelab cannot open the setup “%1”: %2.")
                    .arg(name, QFileInfo::exists(path) ? file.errorString()
                                                       : tr("there is no such file"))};
    // A setup is a few hundred bytes; anything far larger is not one.
    const QByteArray bytes = file.read(1 << 20);
    QString reason;
    auto setup = from_json(bytes, &reason);
    if (!setup)
        return {std::nullopt, tr("edgelab cannot use the setup “%1”: %2.").arg(name, reason), {}};
    // The picture it was made on, where it says: a pattern's name, or a file's path, which may
    // be relative to the setup's own folder (a setup handed out with its picture).
    const QJsonValue picture = QJsonDocument::fromJson(bytes).object().value("picture");
    if (picture.isUndefined()) return {setup, {}, {}};
    if (!picture.isString() || picture.toString().isEmpty())
        return {std::nullopt,
                tr("edgelab cannot use the setup “%1”: %2.")
                    .arg(name, tr("the field “picture” is not a picture's name")),
                {}};
    QString where = picture.toString();
    const QFileInfo beside(QFileInfo(path).dir(), where);
    if (QFileInfo(where).isRelative() && beside.exists()) where = beside.absoluteFilePath();
    return {setup, {}, where};
}

bool save(const Setup& setup, const QString& path, QString* error, const QString& picture) {
    // A picture in the setup's folder is recorded by its name there, so that the two can be
    // handed out together.
    QString recorded = picture;
    if (QFileInfo(picture).isAbsolute()) {
        const QString relative = QFileInfo(path).absoluteDir().relativeFilePath(picture);
        if (!relative.startsWith(QLatin1String(".."))) recorded = relative;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(to_json(setup, recorded)) < 0 ||
        !file.commit()) {
        *error = tr("edgelab cannot save the setup “%1”: %2.")
                     .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    return true;
}

}  // namespace setup_file
