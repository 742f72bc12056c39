#include "safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace safe_file {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("safe_file", text);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// The mode a new file gets from the user's umask, read once: umask can only be read by setting it.
mode_t new_file_mode() {
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

bool write_all(int fd, const char* at, qsizetype left) {
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// Writes, flushes and closes `fd`; false with errno set where any step fails, so that a full disk
// or a lost device is told, not taken for success.
bool finish(int fd, const QByteArray& bytes, mode_t mode) {
    bool good = write_all(fd, bytes.constData(), bytes.size());
    // A file system without modes (a FAT memory stick) refuses them: the file is no less whole.
    if (good) (void)fchmod(fd, mode);
    // Some file systems cannot sync at all; that says nothing of whether the bytes are there.
    if (good && fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) good = false;
    const int saved = errno;
    if (close(fd) != 0 && good) return false;
    errno = saved;
    return good;
}

// The folder's own record of a rename made to disk, so that after a power cut the new file, not the
// old one or neither, stands under the name. Where the folder cannot be synced the rename still
// holds for every reader, so nothing is said.
void sync_folder_of(const QString& path) {
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)fsync(fd);
    close(fd);
}

// The folder the program keeps its own files for a next start in: the user's runtime folder where
// it is the user's alone, else the temporary folder (where a unique, exclusive name is safe).
QString private_folder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!runtime.isEmpty() && stat(runtime.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == geteuid() && (st.st_mode & 077) == 0)
        return QFile::decodeName(runtime);
    return QDir::tempPath();
}

constexpr char PrivatePrefix[] = "edgelab-restart-";

QString not_ordinary() {
    return tr("it is not an ordinary file");
}

}  // namespace

QString reason_of(int error) {
    switch (error) {
        case ENOSPC:
            return tr("no space left on device");
        case EDQUOT:
            return tr("the disk quota is used up");
        case EFBIG:
            return tr("the file would be larger than this system allows");
        case EACCES:
        case EPERM:
            return tr("permission denied");
        case EROFS:
            return tr("the disk is read-only");
        case ENOENT:
            return tr("the folder does not exist");
        case ENOTDIR:
            return tr("a part of the path is not a folder");
        case EISDIR:
            return tr("it is a folder");
        case ENAMETOOLONG:
            return tr("the name is too long");
        case EIO:
            return tr("the device could not be written (input/output error)");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString unsafe_folder(const QString& folder) {
    struct stat st {};
    if (stat(native(folder.isEmpty() ? QStringLiteral(".") : folder).constData(), &st) != 0)
        return {};  // the write itself says why
    if (S_ISDIR(st.st_mode) && (st.st_mode & S_IWOTH) && st.st_uid != geteuid())
        return tr("the folder “%1” is shared with every user of this computer, who could plant "
                  "links in it; save into a folder of your own, such as ~/edgelab")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

Staged::Staged(Staged&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      fd_(other.fd_),
      mode_(other.mode_) {
    other.temporary_.clear();
    other.fd_ = -1;
}

Staged& Staged::operator=(Staged&& other) noexcept {
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        temporary_ = std::move(other.temporary_);
        fd_ = other.fd_;
        mode_ = other.mode_;
        other.temporary_.clear();
        other.fd_ = -1;
    }
    return *this;
}

Staged::~Staged() {
    discard();
}

void Staged::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty()) ::unlink(native(temporary_).constData());
    temporary_.clear();
}

bool Staged::write(const QString& path, const QByteArray& bytes, QString* reason) {
    return begin(path, reason) && append(bytes.constData(), bytes.size(), reason) && finish(reason);
}

bool Staged::begin(const QString& path, QString* reason) {
    discard();
    path_ = path;
    const QFileInfo info(path);
    const QString folder = info.path();
    if (const QString why = unsafe_folder(folder); !why.isEmpty()) {
        *reason = why;
        return false;
    }
    // What stands at the name now: a link is replaced itself; a folder, a device or a pipe is not
    // the learner's picture to replace.
    mode_t mode = new_file_mode();
    struct stat st {};
    if (lstat(native(path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            *reason = reason_of(EISDIR);
            return false;
        }
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
            *reason = not_ordinary();
            return false;
        }
        if (S_ISREG(st.st_mode) && st.st_uid == geteuid()) mode = st.st_mode & 0777;
    }
    QByteArray name =
        native(QDir(folder).filePath(QStringLiteral(".") + info.fileName())) + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        *reason = reason_of(errno);
        return false;
    }
    fd_ = fd;
    mode_ = mode;
    temporary_ = QFile::decodeName(name);
    return true;
}

bool Staged::append(const char* data, qsizetype size, QString* reason) {
    if (fd_ >= 0 && write_all(fd_, data, size)) return true;
    *reason = reason_of(fd_ >= 0 ? errno : EBADF);
    discard();
    return false;
}

bool Staged::finish(QString* reason) {
    if (fd_ < 0) {  // whole already, or never begun
        if (!temporary_.isEmpty()) return true;
        *reason = reason_of(EBADF);
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (!safe_file::finish(fd, {}, mode_t(mode_))) {
        *reason = reason_of(errno);
        discard();
        return false;
    }
    return true;
}

bool Staged::commit(QString* reason) {
    if (fd_ >= 0 && !finish(reason)) return false;
    if (temporary_.isEmpty()) return true;
    if (::rename(native(temporary_).constData(), native(path_).constData()) != 0) {
        *reason = reason_of(errno);
        discard();
        return false;
    }
    temporary_.clear();
    sync_folder_of(path_);
    return true;
}

bool commit_all(std::vector<Staged>& files, QString* reason, std::size_t* failed) {
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!files[i].commit(reason)) {
            if (failed) *failed = i;
            for (std::size_t j = i + 1; j < files.size(); ++j) files[j].discard();
            return false;
        }
    return true;
}

bool write(const QString& path, const QByteArray& bytes, QString* reason) {
    Staged staged;
    return staged.write(path, bytes, reason) && staged.commit(reason);
}

QString write_private(const QByteArray& bytes, QString* reason) {
    const QString folder = private_folder();
    // A temporary folder that is not there gives an empty path: never the working folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        *reason = reason_of(ENOENT);
        return {};
    }
    QByteArray name = native(QDir(folder).filePath(QLatin1String(PrivatePrefix))) + "XXXXXX.json";
    const int fd = mkostemps(name.data(), 5, O_CLOEXEC);  // 0600, created exclusively
    if (fd < 0) {
        *reason = reason_of(errno);
        return {};
    }
    if (!finish(fd, bytes, S_IRUSR | S_IWUSR)) {
        *reason = reason_of(errno);
        ::unlink(name.constData());
        return {};
    }
    return QFile::decodeName(name);
}

bool is_private(const QString& path) {
    const QFileInfo info(path);
    if (!info.fileName().startsWith(QLatin1String(PrivatePrefix)) ||
        QDir(info.path()).canonicalPath() != QDir(private_folder()).canonicalPath())
        return false;
    struct stat st {};
    return lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == geteuid();
}

bool remove_private(const QString& path) {
    return is_private(path) && ::unlink(native(path).constData()) == 0;
}

}  // namespace safe_file
