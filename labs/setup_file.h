#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "canny.h"
#include "kernel.h"
#include "setup_fields.h"

// The lab's setup as a small JSON file that a teacher can hand out: the kernel or pair, the
// divisor and every choice, and the noise with its seed, under a version field. The edge
// pipeline's σ, low and high are kept in the same format, in a group of their own ("canny"), so
// that a pipeline's file is never taken for a lab's.
namespace setup_file {

inline constexpr int Version = 1;

QByteArray to_json(const kernels::Setup& setup, const QString& picture = {});
// The setup in `json`, or none with the reason.
std::optional<kernels::Setup> from_json(const QByteArray& json, QString* reason);
QByteArray to_json(const kernels::CannySetup& setup, const QString& picture = {});
std::optional<kernels::CannySetup> canny_from_json(const QByteArray& json, QString* reason);

// Any kind's setup as its schema's values: the lab's and the pipeline's files are these too.
QByteArray to_json(const setup_fields::Schema& schema, const setup_fields::Values& values,
                   const QString& picture = {});
std::optional<setup_fields::Values> from_json(const setup_fields::Schema& schema,
                                              const QByteArray& json, QString* reason);

struct Opened {
    std::optional<kernels::Setup> setup;
    std::optional<kernels::CannySetup> canny;  // for open_canny
    // The setup read, as its schema's values, by every open.
    std::optional<setup_fields::Values> values;
    QString error;    // names the file and the reason
    QString picture;  // the picture it was saved with: a pattern's name or a file's path
};
Opened open(const QString& path);
// A file of the edge pipeline's setup.
Opened open_canny(const QString& path);
// A file of any kind's setup, by its schema.
Opened open(const QString& path, const setup_fields::Schema& schema);
// Writes the file whole or not at all; the error names the file. `picture`, where given, is
// recorded so that the setup opens on the same picture.
bool save(const kernels::Setup& setup, const QString& path, QString* error,
          const QString& picture = {});
bool save(const setup_fields::Schema& schema, const setup_fields::Values& values,
          const QString& path, QString* error, const QString& picture = {});
bool save(const kernels::CannySetup& setup, const QString& path, QString* error,
          const QString& picture = {});

}  // namespace setup_file
