#include "output_file.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <streambuf>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace datumwerk {

namespace fs = std::filesystem;

namespace {

// Not a system error number: a file the user may not write, which the
// system would replace all the same, as only its folder counts there.
constexpr int kReadOnlyFile = -1;
constexpr int kEmptyName = -2;
constexpr int kTooManyLinks = static_cast<int>(std::errc::too_many_symbolic_link_levels);

struct ReasonText {
  int error;
  const char* text;
};

constexpr std::array kReasons = {
    ReasonText{kReadOnlyFile, "schreibgeschützt"},
    ReasonText{kEmptyName, "der Name ist leer"},
    ReasonText{EACCES, "keine Berechtigung"},
    ReasonText{EPERM, "keine Berechtigung"},
    ReasonText{ENOSPC, "kein Speicherplatz"},
    ReasonText{EISDIR, "es ist ein Ordner"},
    ReasonText{ENOENT, "der Ordner fehlt"},
    ReasonText{ENOTDIR, "der Ordner fehlt"},
    ReasonText{EROFS, "der Datenträger ist schreibgeschützt"},
#ifdef EDQUOT
    ReasonText{EDQUOT, "das Speicherkontingent ist ausgeschöpft"},
#endif
    ReasonText{EFBIG, "die Datei überschreitet die erlaubte Größe"},
    ReasonText{ENAMETOOLONG, "der Name ist zu lang"},
    ReasonText{kTooManyLinks, "zu viele symbolische Verknüpfungen"},
    ReasonText{EIO, "Ein-/Ausgabefehler des Datenträgers"},
    ReasonText{ENXIO, "niemand liest"},
    ReasonText{EPIPE, "der Leser hat geschlossen"},
};

// A link to a link to … is followed this far, as the system does.
constexpr int kMaxLinks = 40;
constexpr int kNameTries = 16;

int ErrnoOf(const std::error_code& code) { return code.default_error_condition().value(); }

// The few system calls, on both kinds of system.
#ifdef _WIN32
int OpenNew(const fs::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}
int OpenExisting(const fs::path& path) { return _wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT); }
long long WriteSome(int file, const char* data, std::size_t size) {
  constexpr std::size_t kMost = 1U << 30;
  return _write(file, data, static_cast<unsigned>(size < kMost ? size : kMost));
}
int Sync(int file) { return _commit(file); }
int Close(int file) { return _close(file); }
bool ReadOnly(const fs::path& path) { return _waccess(path.c_str(), 2) != 0 && errno == EACCES; }
void TakeOwnerAndMode(int /*file*/, const fs::path& /*target*/) {}
#else
int OpenNew(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
int OpenExisting(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); }
long long WriteSome(int file, const char* data, std::size_t size) { return ::write(file, data, size); }
int Sync(int file) { return ::fsync(file); }
int Close(int file) { return ::close(file); }
bool ReadOnly(const fs::path& path) { return ::access(path.c_str(), W_OK) != 0 && errno == EACCES; }
// The owner first: changing it clears the set-user-ID bit that the mode may restore.
void TakeOwnerAndMode(int file, const fs::path& target) {
  struct stat was {};
  if (::stat(target.c_str(), &was) != 0) return;
  [[maybe_unused]] const int owned = ::fchown(file, was.st_uid, was.st_gid);  // only where allowed
  [[maybe_unused]] const int moded = ::fchmod(file, was.st_mode & 07777);
}
#endif

// An output stream's buffer over a file descriptor that keeps the error of
// the first write that failed.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(int file) : file_(file) { Reset(); }
  [[nodiscard]] int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* data, std::streamsize size) override {
    if (size < epptr() - pptr()) return std::streambuf::xsputn(data, size);
    if (!Drain() || !WriteAll(data, static_cast<std::size_t>(size))) return 0;
    return size;
  }

  int sync() override { return Drain() ? 0 : -1; }

 private:
  void Reset() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  bool Drain() {
    const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    Reset();
    return written;
  }

  bool WriteAll(const char* data, std::size_t size) {
    while (size > 0 && error_ == 0) {
      errno = 0;
      const long long done = WriteSome(file_, data, size);
      if (done > 0) {
        data += done;
        size -= static_cast<std::size_t>(done);
      } else if (errno != EINTR) {
        error_ = errno != 0 ? errno : EIO;
      }
    }
    return error_ == 0;
  }

  int file_;
  int error_ = 0;
  std::array<char, std::size_t{1} << 16> buffer_{};
};

// An open file, closed when it goes; a temporary one is removed then too,
// unless it took its target's name.
class OpenFile {
 public:
  OpenFile(int file, fs::path temporary) : file_(file), temporary_(std::move(temporary)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (file_ >= 0) Close(file_);
    std::error_code ignored;
    if (!temporary_.empty()) fs::remove(temporary_, ignored);
  }

  [[nodiscard]] int Descriptor() const { return file_; }

  // Closes the file, synced to the disk first where it is a temporary one.
  int Finish() {
    const int file = std::exchange(file_, -1);
    errno = 0;
    if (!temporary_.empty() && Sync(file) != 0) {
      const int error = errno;
      Close(file);
      return error;
    }
    return Close(file) == 0 ? 0 : (errno != 0 ? errno : EIO);
  }

  // Replaces target by the written temporary file.
  int Replace(const fs::path& target) {
    std::error_code error;
    fs::rename(temporary_, target, error);
    if (error) return ErrnoOf(error);
    temporary_.clear();
    return 0;
  }

 private:
  int file_;
  fs::path temporary_;
};

// What a chain of links ends at, the last one's target where that does not
// exist yet. Gives a system error number instead where it cannot be followed.
std::pair<fs::path, int> FollowLinks(fs::path path) {
  for (int links = 0;; ++links) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return {path, 0};
    if (links == kMaxLinks) return {path, kTooManyLinks};
    const fs::path to = fs::read_symlink(path, error);
    if (error) return {path, ErrnoOf(error)};
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
}

std::uint64_t RandomNumber() {
  std::random_device random;
  return (std::uint64_t{random()} << 32U) ^ random();
}

// A temporary file beside target that no other file had the name of.
std::pair<int, fs::path> CreateTemporary(const fs::path& target) {
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::uint64_t number = RandomNumber();
    std::array<char, 17> hex{};
    for (std::size_t i = 0; i < 16; ++i) hex.at(i) = "0123456789abcdef"[(number >> (60 - 4 * i)) & 0xFU];
    fs::path temporary = target.parent_path() / (".datumwerk-" + std::string(hex.data()) + ".tmp");
    errno = 0;
    const int file = OpenNew(temporary);
    if (file >= 0) return {file, std::move(temporary)};
    if (errno != EEXIST) return {-1, {}};
  }
  return {-1, {}};
}

int Write(const std::string& given, const std::function<void(std::ostream&)>& write) {
  if (given.empty()) return kEmptyName;
  fs::path path(std::u8string(given.begin(), given.end()));
  if (!path.has_filename()) return EISDIR;
  const auto [target, unfollowed] = FollowLinks(path);
  if (unfollowed != 0) return unfollowed;
  std::error_code unknown;
  const fs::file_status status = fs::status(target, unknown);
  if (status.type() == fs::file_type::directory) return EISDIR;
  const bool replaced = status.type() == fs::file_type::regular || status.type() == fs::file_type::not_found;
  if (replaced && status.type() == fs::file_type::regular && ReadOnly(target)) return kReadOnlyFile;

  errno = 0;
  auto [descriptor, temporary] =
      replaced ? CreateTemporary(target) : std::pair{OpenExisting(target), fs::path()};
  if (descriptor < 0) return errno != 0 ? errno : EIO;
  OpenFile file(descriptor, std::move(temporary));
  if (replaced && status.type() == fs::file_type::regular) TakeOwnerAndMode(descriptor, target);
  FileBuffer buffer(descriptor);
  std::ostream out(&buffer);
  write(out);
  out.flush();
  if (buffer.Error() != 0) return buffer.Error();
  if (!out) return EIO;
  if (const int error = file.Finish(); error != 0) return error;
  return replaced ? file.Replace(target) : 0;
}

}  // namespace

std::string OutputFileReason(int error) {
  for (const ReasonText& reason : kReasons)
    if (reason.error == error) return reason.text;
  return "Systemfehler " + std::to_string(error);
}

std::optional<std::string> WriteOutputFile(const std::string& path,
                                           const std::function<void(std::ostream&)>& write) {
  const int error = Write(path, write);
  if (error == 0) return std::nullopt;
  return OutputFileReason(error);
}

std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes) {
  return WriteOutputFile(path, [bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  });
}

}  // namespace datumwerk
