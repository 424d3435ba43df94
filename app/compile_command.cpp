#include "app/compile_command.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "app/open_s19.h"
#include "app/program_doc.h"
#include "app/program_files.h"
#include "app/uc_doc.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "output/document_registry.h"
#include "platform/companion_file.h"

std::string CompileArgument(const std::string& basePath) {
  const std::size_t slash = basePath.find_last_of('/');
  std::string name = slash == std::string::npos ? basePath : basePath.substr(slash + 1);
  if (!name.empty() && name.back() == '.') name.pop_back();
  for (char& c : name) {
    if (c == ' ') c = '~';
  }
  // The compiler runs in the source's folder: "./-rf" names the same file and cannot be read as
  // an option.
  if (!name.empty() && name.front() == '-') name.insert(0, "./");
  return name;
}

CompileResult OnCompile(CProgramDoc& doc) {
  const std::filesystem::path base(doc.BasePath);
  const std::string folder = base.has_parent_path() ? base.parent_path().string() : ".";
  const QString compiler = QStandardPaths::findExecutable(QString::fromUtf8(kCompilerProgram));
  if (compiler.isEmpty()) {
    LogError(kCompilerNotFound);
    return CompileResult::kNoCompiler;
  }
  // Whole seconds: file systems with coarse times must still count a file written just now.
  QDateTime start = QDateTime::currentDateTime();
  start.setTime(QTime(start.time().hour(), start.time().minute(), start.time().second()));

  QProcess process;
  // File names are the bytes on disk, whatever the locale makes of them.
  process.setWorkingDirectory(QFile::decodeName(folder.c_str()));
  process.setProgram(compiler);
  process.setArguments({QFile::decodeName(CompileArgument(doc.BasePath).c_str())});
  process.start();
  const bool ran = process.waitForStarted(-1) && process.waitForFinished(-1) &&
                   process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  SetS19Target(&doc, doc.BasePath);
  if (!ran) {
    LogError(kCompilerFailed);
    return CompileResult::kCompilerFailed;
  }
  const std::string s19 = platform::FindCompanionFile(doc.BasePath, "S19");
  if (s19.empty() || QFileInfo(QFile::decodeName(s19.c_str())).lastModified() < start) {
    LogError(kNoFreshS19);
    return CompileResult::kNoFreshS19;
  }
  auto* uc = dynamic_cast<CUCDoc*>(GetUCDoc());
  if (uc == nullptr) return CompileResult::kNoMicrocomputer;
  LoadS19File(*uc, s19);
  return CompileResult::kLoaded;
}
