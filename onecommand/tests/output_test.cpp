// The outputs of a one-command mode: JSON always valid UTF-8 and laid out
// as built, CSV fields quoted as RFC 4180 has them, and a result written
// whole or not at all, every failed write reported.
#include "onecommand/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "onecommand/csv_writer.h"
#include "onecommand/json_writer.h"

namespace onecommand {
namespace {

// Holds the text writers and write_result to exact literal results. The first three tests work on
// strings in memory: one value or field at a time, then a whole document or table appended to a
// string by chained calls. The last uses a real folder and redirects the process-wide std::cerr
// and std::cout, so it must put both buffers back before the local ones are destroyed.
TEST(Output, JsonStringsAreValidUtf8) {
  const struct {
    // Literals are split before a final "e" because it is a hex digit and would otherwise be read
    // as part of the \x escape.
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\nend\ttab\x01", "\"line\\nend\\ttab\\u0001\""},
      {"Gr\xc3\xb6\xc3\x9f"
       "e",
       "\"Gr\xc3\xb6\xc3\x9f"
       "e\""},  // valid UTF-8 kept
      {"Gr\xf6\xdf"
       "e",
       "\"Gr\xef\xbf\xbd\xef\xbf\xbd"
       "e\""},                                                       // a code page's bytes
      {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // an overlong "/"
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // a surrogate
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},                  // U+1F600
      {"\xe2\x82", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // cut short
  };
  // Each byte that can't be decoded becomes its own U+FFFD (ef bf bd): the three bytes of the
  // surrogate give three, the two of the cut-short sequence two.
  for (const auto& c : cases) EXPECT_EQ(json_string(c.text), c.json) << c.text;
  EXPECT_EQ(json_number(0.1), "0.1");
  EXPECT_EQ(json_number(5.4e-62), "5.4e-62");
  // JSON has no token for infinity, so the division's result is written as null.
  EXPECT_EQ(json_number(1.0 / 0.0), "null");
}

TEST(Output, JsonWriterLayout) {
  std::string out;
  JsonWriter json(out);
  json.begin_object()
      .member("model", "A + B(A)")
      .member("replicates", std::int64_t{3})
      .member("exact", true)
      .key("levels")
      .begin_inline_array()
      .integer(2)
      .integer(3)
      .end_array()
      .key("terms")
      .begin_array()
      .begin_object()
      .member("term", "A")
      .key("f")
      .null()
      .end_object()
      .end_array()
      .key("problems")
      .begin_array()
      .end_array()
      .end_object()
      .finish();
  // Nesting adds two spaces a level, except inside an inline array; an empty array closes on its
  // own line as [] even when begun with begin_array.
  EXPECT_EQ(out,
            "{\n"
            "  \"model\": \"A + B(A)\",\n"
            "  \"replicates\": 3,\n"
            "  \"exact\": true,\n"
            "  \"levels\": [2, 3],\n"
            "  \"terms\": [\n"
            "    {\n"
            "      \"term\": \"A\",\n"
            "      \"f\": null\n"
            "    }\n"
            "  ],\n"
            "  \"problems\": []\n"
            "}\n");
}

// A list of records, each an object on one line, and a number kept as the
// exact decimal it was written.
TEST(Output, JsonWriterInlineObjects) {
  std::string out;
  JsonWriter json(out);
  json.begin_object().key("tests").begin_array();
  json.begin_inline_object().member("test", "sign").key("statistic").number_text("12.50");
  json.key("interval").begin_inline_array().null().number(2.5).end_array().end_object();
  json.begin_inline_object().end_object();
  json.end_array().end_object().finish();
  EXPECT_EQ(out,
            "{\n"
            "  \"tests\": [\n"
            "    {\"test\": \"sign\", \"statistic\": 12.50, \"interval\": [null, 2.5]},\n"
            "    {}\n"
            "  ]\n"
            "}\n");
}

TEST(Output, CsvFieldsQuotedWhereTheyMustBe) {
  EXPECT_EQ(csv_field("T1"), "T1");
  EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csv_field("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(csv_field(" padded"), "\" padded\"");
  std::string out;
  CsvWriter csv(out);
  csv.text("n").text("p").end_row();
  // An empty field and a NaN both come out as nothing between commas, so this row's four fields
  // end in ",,".
  csv.integer(12).number(0.25).empty().number(0.0 / 0.0).end_row();
  EXPECT_EQ(out, "n,p\n12,0.25,,\n");
}

TEST(Output, ResultWrittenWholeOrReported) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("onecommand_output_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "plan.csv").string();
  { std::ofstream(target) << "the old plan\n"; }
  std::ostringstream err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  EXPECT_EQ(write_result("torlesk", "a new plan\n", target), 0);
  // A folder that does not exist: reported, and nothing is left behind.
  EXPECT_EQ(write_result("torlesk", "x", (folder / "no" / "plan.csv").string()), 2);
  // Standard output on a full device.
  std::filebuf full;
  // Linux's /dev/full opens normally but fails writes with ENOSPC. The filebuf may hold so short a
  // text, so the error shows only if write_result flushes before returning.
  ASSERT_NE(full.open("/dev/full", std::ios::out), nullptr);
  std::streambuf* old_out = std::cout.rdbuf(&full);
  EXPECT_EQ(write_result("torlesk", "a plan\n", ""), 2);
  // Setting the buffer also clears the stream's error state, so later output to std::cout works
  // again.
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old);
  std::ifstream in(target);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), "a new plan\n");
  // Exactly two messages, in call order: the successful write printed nothing.
  EXPECT_EQ(err.str(),
            "torlesk: cannot write the output: No such file or directory\n"
            "torlesk: cannot write the output: No space left on device\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left
  std::filesystem::remove_all(folder);
}

// A scratch folder of a test, removed with it, and what reached std::cerr
// meanwhile.
class ScratchOutput {
 public:
  explicit ScratchOutput(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() /
                (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    old_ = std::cerr.rdbuf(err_.rdbuf());
  }
  ~ScratchOutput() {
    std::cerr.rdbuf(old_);
    std::filesystem::remove_all(folder_);
  }
  ScratchOutput(const ScratchOutput&) = delete;
  ScratchOutput& operator=(const ScratchOutput&) = delete;

  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  // The message lines so far, taken.
  std::string messages() { return std::exchange(err_, std::ostringstream()).str(); }
  // The names in the folder (or in one below it), sorted.
  std::string names(const std::string& below = "") const {
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / below)) {
      all.push_back(entry.path().filename().string());
    }
    std::sort(all.begin(), all.end());
    std::string listed;
    for (const std::string& name : all) listed += name + ' ';
    return listed;
  }

 private:
  std::filesystem::path folder_;
  std::ostringstream err_;
  std::streambuf* old_ = nullptr;
};

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  return read.str();
}

// -o naming a device writes into it as a shell's redirection would: a full
// device is a failed write, reported, and the node is never replaced by a
// regular file (the nodes are scratch copies of the system's, made here).
TEST(OutputFile, DevicesAreWrittenIntoNeverReplaced) {
  ScratchOutput s("onecommand_devices");
  const struct {
    const char* name;
    unsigned minor;  // of the memory devices, major 1
    int status;
    const char* message;
  } cases[] = {
      {"full", 7, 2, "kervantis: cannot write the output: No space left on device\n"},
      {"null", 3, 0, ""},
  };
  for (const auto& c : cases) {
    const std::string node = s.path(c.name);
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, c.minor)) != 0) {
      GTEST_SKIP() << "mknod: " << std::strerror(errno);
    }
    EXPECT_EQ(write_result("kervantis", "Sign test P = 0.25\n", node), c.status) << c.name;
    EXPECT_EQ(s.messages(), c.message);
    struct stat info {};
    ASSERT_EQ(::lstat(node.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << c.name;
    EXPECT_EQ(info.st_rdev, makedev(1, c.minor));
  }
  EXPECT_EQ(s.names(), "full null ");  // no temporary file either
}

// A FIFO and a socket get the text straight through to their reader; a
// reader gone away is a failed write (Broken pipe), reported, not the end
// of the run by SIGPIPE.
TEST(OutputFile, FifosAndSocketsAreWrittenIntoNeverReplaced) {
  ScratchOutput s("onecommand_fifos");
  const std::string fifo = s.path("plan.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(write_result("torlesk", "Block 1\n", fifo), 0);
    char read[64] = {};
    EXPECT_EQ(::read(reader, read, sizeof read), 8);
    EXPECT_STREQ(read, "Block 1\n");
    ::close(reader);
  }
  {
    // A reader that takes 10 bytes of a result larger than the pipe holds,
    // then goes.
    std::thread reader([&fifo] {
      const int descriptor = ::open(fifo.c_str(), O_RDONLY);
      char read[10];
      EXPECT_EQ(::read(descriptor, read, sizeof read), 10);
      ::close(descriptor);
    });
    EXPECT_EQ(write_result("torlesk", std::string(1 << 20, 'x'), fifo), 2);
    reader.join();
    EXPECT_EQ(s.messages(), "torlesk: cannot write the output: Broken pipe\n");
  }
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  const std::string socket_path = s.path("plan.socket");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  EXPECT_EQ(write_result("torlesk", "Block 2\n", socket_path), 0);
  const int connection = ::accept(listener, nullptr, nullptr);
  ASSERT_GE(connection, 0);
  char read[64] = {};
  EXPECT_EQ(::recv(connection, read, sizeof read, MSG_WAITALL), 8);
  EXPECT_STREQ(read, "Block 2\n");
  ::close(connection);
  ::close(listener);
  ASSERT_EQ(::lstat(socket_path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(s.messages(), "");
  EXPECT_EQ(s.names(), "plan.fifo plan.socket ");
}

// A symbolic link is kept and its target written (through a temporary file
// in the target's folder); a link to no file makes the file it points to; a
// link to a device writes into the device. A folder is refused.
TEST(OutputFile, LinksAreFollowedAndFoldersRefused) {
  ScratchOutput s("onecommand_links");
  std::filesystem::create_directories(s.path("plans"));
  { std::ofstream(s.path("plans/plan.txt")) << "the old plan\n"; }
  std::filesystem::create_symlink("plans/plan.txt", s.path("plan.txt"));
  std::filesystem::create_symlink("plan.txt", s.path("latest"));  // a link to the link
  std::filesystem::create_symlink("plans/next.txt", s.path("next.txt"));
  EXPECT_EQ(write_result("torlesk", "a new plan\n", s.path("latest")), 0);
  EXPECT_EQ(write_result("torlesk", "the next plan\n", s.path("next.txt")), 0);
  EXPECT_EQ(bytes_of(s.path("plans/plan.txt")), "a new plan\n");
  EXPECT_EQ(bytes_of(s.path("plans/next.txt")), "the next plan\n");
  for (const char* link : {"plan.txt", "latest", "next.txt"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(s.path(link))) << link;
  }
  EXPECT_EQ(std::filesystem::read_symlink(s.path("latest")), "plan.txt");

  if (::mknod(s.path("plans/full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    std::filesystem::create_symlink("plans/full", s.path("full"));
    EXPECT_EQ(write_result("torlesk", "x\n", s.path("full")), 2);
    EXPECT_EQ(s.messages(), "torlesk: cannot write the output: No space left on device\n");
    EXPECT_TRUE(std::filesystem::is_character_file(s.path("plans/full")));
  }

  for (const char* folder : {"plans", "plans/", "."}) {
    EXPECT_EQ(write_result("torlesk", "x\n", s.path(folder)), 2) << folder;
    EXPECT_EQ(s.messages(), "torlesk: cannot write the output: Is a directory\n") << folder;
  }
  EXPECT_EQ(s.names(), "full latest next.txt plan.txt plans ");
  EXPECT_EQ(s.names("plans"), "full next.txt plan.txt ");

  // A name of 255 bytes, the longest a folder takes: its temporary file's
  // name is cut to fit.
  const std::string longest(255, 'p');
  for (const char* plan : {"the first plan\n", "the second plan\n"}) {
    EXPECT_EQ(write_result("torlesk", plan, s.path("plans/" + longest)), 0);
    EXPECT_EQ(s.messages(), "");
    EXPECT_EQ(bytes_of(s.path("plans/" + longest)), plan);
  }
  EXPECT_EQ(s.names("plans"), "full next.txt plan.txt " + longest + " ");
}

// A name of one of the run's own descriptors (here /proc/self/fd/N, and a
// link to it; /dev/stdout and /dev/fd/N are read the same way) is written
// into where the descriptor stands: a file opened to append to, as a
// shell's >> log opens it, keeps what it held and stays the same file.
TEST(OutputFile, TheRunsOwnDescriptorsAreWrittenIntoWhereTheyStand) {
  ScratchOutput s("onecommand_descriptors");
  const std::string log = s.path("log.txt");
  { std::ofstream(log) << "the earlier results\n"; }
  const int descriptor = ::open(log.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(descriptor, 0);
  struct stat before {};
  ASSERT_EQ(::fstat(descriptor, &before), 0);
  const std::string name = "/proc/self/fd/" + std::to_string(descriptor);
  struct stat through {};
  if (::stat(name.c_str(), &through) != 0 || through.st_ino != before.st_ino) {
    ::close(descriptor);
    GTEST_SKIP() << "no " << name;
  }
  std::filesystem::create_symlink(name, s.path("results"));
  EXPECT_EQ(write_result("torlesk", "Block 1\n", name), 0);
  EXPECT_EQ(write_result("torlesk", "Block 2\n", s.path("results")), 0);
  EXPECT_EQ(s.messages(), "");
  EXPECT_EQ(bytes_of(log), "the earlier results\nBlock 1\nBlock 2\n");
  struct stat after {};
  ASSERT_EQ(::stat(log.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(s.names(), "log.txt results ");
  ::close(descriptor);
  // A descriptor open for reading only: the failed write is reported.
  const int reading = ::open(log.c_str(), O_RDONLY);
  ASSERT_GE(reading, 0);
  EXPECT_EQ(write_result("torlesk", "Block 3\n", "/proc/self/fd/" + std::to_string(reading)), 2);
  EXPECT_EQ(s.messages(), "torlesk: cannot write the output: Bad file descriptor\n");
  ::close(reading);
  EXPECT_EQ(bytes_of(log), "the earlier results\nBlock 1\nBlock 2\n");
}

// A file the run may not write is refused (Permission denied, status 2) as
// the dialogues and a shell refuse it, though its folder would let it be
// renamed over; a file replaced keeps its owner, group and mode. Run as
// root, the refusal is tried in a child that becomes another user.
TEST(OutputFile, AFileTheRunMayNotWriteIsRefusedAndAReplacedOneKeepsItsOwner) {
  ScratchOutput s("onecommand_owner");
  const std::string target = s.path("plan.txt");
  { std::ofstream(target) << "the old plan\n"; }
  const bool root = ::geteuid() == 0;
  constexpr uid_t kOther = 65534;
  if (root) {
    ASSERT_EQ(::chown(target.c_str(), kOther, kOther), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    EXPECT_EQ(write_result("torlesk", "a new plan\n", target), 0);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kOther);
    EXPECT_EQ(info.st_gid, kOther);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(bytes_of(target), "a new plan\n");
    ASSERT_EQ(::chown(s.path("").c_str(), kOther, kOther), 0);
  }
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  int status = -1;
  if (root) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(kOther) != 0 || ::setuid(kOther) != 0) ::_exit(99);
      ::_exit(write_result("torlesk", "a plan over it\n", target));
    }
    int wait_status = 0;
    ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFEXITED(wait_status));
    status = WEXITSTATUS(wait_status);
  } else {
    status = write_result("torlesk", "a plan over it\n", target);
    EXPECT_EQ(s.messages(), "torlesk: cannot write the output: Permission denied\n");
  }
  EXPECT_EQ(status, 2);
  EXPECT_EQ(bytes_of(target), root ? "a new plan\n" : "the old plan\n");
  EXPECT_EQ(s.names(), "plan.txt ");
}

// A file another run holds under the dialogues' lock (here a second open of
// it, as a running dialogue holds its session file) is left as it is: File
// in use, status 2, no temporary file. Once the lock is gone it is replaced.
TEST(OutputFile, AFileHeldByAnotherRunIsInUse) {
  ScratchOutput s("onecommand_lock");
  const std::string target = s.path("session.txt");
  { std::ofstream(target) << "the session so far\n"; }
  const int holder = ::open(target.c_str(), O_WRONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(write_result("torlesk", "a plan\n", target), 2);
  EXPECT_EQ(s.messages(), "torlesk: cannot write the output: File in use\n");
  EXPECT_EQ(bytes_of(target), "the session so far\n");
  EXPECT_EQ(s.names(), "session.txt ");
  // Through a link to it, the same.
  std::filesystem::create_symlink("session.txt", s.path("link"));
  EXPECT_EQ(write_result("torlesk", "a plan\n", s.path("link")), 2);
  EXPECT_EQ(s.messages(), "torlesk: cannot write the output: File in use\n");
  ::close(holder);
  EXPECT_EQ(write_result("torlesk", "a plan\n", target), 0);
  EXPECT_EQ(bytes_of(target), "a plan\n");
}

}  // namespace
}  // namespace onecommand
