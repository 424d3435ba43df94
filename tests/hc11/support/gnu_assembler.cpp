/*
 * Turns assembler source into a flat image and a label map by running four external programs in a
 * chain: assemble, link, extract .text as raw binary, list the symbols. GnuAssemble hands the data
 * from one to the next through files in a temporary folder that is removed when it returns; the
 * symbol list alone comes back through standard output. The first step that fails ends the chain
 * and leaves its message in error.
 */
#include "tests/hc11/support/gnu_assembler.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <sstream>

namespace hc11test {

namespace {

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output,
             std::string& error) {
  QProcess process;
  process.start(program, arguments);
  // A program that cannot start, crashes, needs more than 60 seconds or exits with a nonzero code
  // ends up here.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    error = (program + " " + arguments.join(' ') + ": " +
             QString::fromLocal8Bit(process.readAllStandardError()))
                .toStdString();
    return false;
  }
  if (output != nullptr) *output = process.readAllStandardOutput();
  return true;
}

bool WriteFile(const QString& path, const std::string& text) {
  QFile file(path);
  // A short write counts as a failure. The file closes on return, so the tools run later read the
  // whole text.
  return file.open(QIODevice::WriteOnly) &&
         file.write(text.data(), static_cast<qint64>(text.size())) ==
             static_cast<qint64>(text.size());
}

}  // namespace

bool HaveGnuTools() {
  return !Tool("m68hc11-as").isEmpty() && !Tool("m68hc11-ld").isEmpty() &&
         !Tool("m68hc11-objcopy").isEmpty() && !Tool("m68hc11-nm").isEmpty();
}

bool GnuAssemble(const std::string& source, std::uint32_t linkAddress, GnuImage& image,
                 std::string& error) {
  QTemporaryDir dir;
  if (!dir.isValid()) {
    error = "no temporary folder";
    return false;
  }
  const QString asm_ = dir.filePath("source.s");
  const QString obj = dir.filePath("source.o");
  const QString elf = dir.filePath("source.elf");
  const QString bin = dir.filePath("source.bin");
  const QString script = dir.filePath("link.ld");
  char link[80];
  // For linkAddress 0xD000 the script places .text at 0xD000, which makes the label values
  // absolute addresses.
  std::snprintf(link, sizeof link, "SECTIONS { .text 0x%X : { *(.text) } }\n", linkAddress);
  if (!WriteFile(asm_, source) || !WriteFile(script, link)) {
    error = "cannot write the source";
    return false;
  }
  QByteArray symbols;
  if (!RunTool(Tool("m68hc11-as"), {"-m68hc11", "-o", obj, asm_}, nullptr, error) ||
      !RunTool(Tool("m68hc11-ld"), {"-m", "m68hc11elf", "-T", script, "-o", elf, obj}, nullptr,
               error) ||
      !RunTool(Tool("m68hc11-objcopy"), {"-O", "binary", "-j", ".text", elf, bin}, nullptr,
               error) ||
      !RunTool(Tool("m68hc11-nm"), {elf}, &symbols, error)) {
    return false;
  }
  QFile binary(bin);
  if (!binary.open(QIODevice::ReadOnly)) {
    error = "no image";
    return false;
  }
  const QByteArray bytes = binary.readAll();
  image.bytes.assign(bytes.begin(), bytes.end());
  // Labels of an earlier call must not survive in a reused image; after a failed step the image is
  // left untouched.
  image.symbols.clear();
  std::istringstream lines(symbols.toStdString());
  std::string address, type, name;
  // A line such as "0000d000 T main" stores 0xD000 under main; the type letter is dropped.
  while (lines >> address >> type >> name) {
    image.symbols[name] = static_cast<std::uint32_t>(std::stoul(address, nullptr, 16));
  }
  return true;
}

}  // namespace hc11test
