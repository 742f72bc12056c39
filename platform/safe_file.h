#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Files written so that nothing of the learner's is lost or replaced by accident: each is written
// whole to a new file beside its name, flushed and checked, then renamed over the name. A link at
// the name is replaced itself, never followed; a shared folder that another user could plant
// links in is refused. Reasons are one short phrase ("no space left on device") for the caller's
// line that names the file.
namespace safe_file {

// Why `folder` is no place to write a learner's files: empty where it is fine. A folder that
// others may write in and that is not the user's own (as /tmp is) is refused.
QString unsafe_folder(const QString& folder);

// One file written aside, not yet in place. Removed when dropped uncommitted.
class Staged {
public:
    Staged() = default;
    Staged(Staged&& other) noexcept;
    Staged& operator=(Staged&& other) noexcept;
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;
    ~Staged();

    // Writes `bytes` aside for `path`; false, with the reason, where it cannot be written whole.
    bool write(const QString& path, const QByteArray& bytes, QString* reason);
    // The same piece by piece, for bytes written as they are made: `begin`, `append` for each piece
    // in order, then `finish`. Where any step fails the file aside is dropped at once.
    bool begin(const QString& path, QString* reason);
    bool append(const char* data, qsizetype size, QString* reason);
    bool finish(QString* reason);
    // Moves the file into place; false, with the reason, where it cannot be.
    bool commit(QString* reason);
    void discard();
    const QString& path() const { return path_; }

private:
    QString path_, temporary_;
    int fd_ = -1;        // the file aside while it is being written
    unsigned mode_ = 0;  // the mode it is given when whole
};

// Every staged file moved into place, in order; false at the first that cannot be (the ones
// before it are in place, those after are dropped), with its index in `failed`.
bool commit_all(std::vector<Staged>& files, QString* reason, std::size_t* failed = nullptr);

// One file, written aside and moved into place.
bool write(const QString& path, const QByteArray& bytes, QString* reason);

// Bytes for the program's own next start (a setup kept across a restart): a file of a unique
// name, created exclusively, readable by the user alone (0600), in the user's runtime folder
// where there is one. Returns its path, or empty with the reason.
QString write_private(const QByteArray& bytes, QString* reason);

// Whether `path` is such a file of this user's, and removes it: a new start does once it has
// read it. Any other file is left alone.
bool is_private(const QString& path);
bool remove_private(const QString& path);

// The reason an operating-system error number stands for, in the learner's language.
QString reason_of(int error);

}  // namespace safe_file
