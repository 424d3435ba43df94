/*
 * Registers commands whose lambdas hold doc by reference, so it must outlive them; the again
 * command is enabled only while LastS19File is nonempty.
 */
#include "app/uc_doc_s19_commands.h"

#include "app/open_s19.h"
#include "app/uc_doc.h"
#include "platform/command_ids.h"

void AddOpenS19Commands(CUCDoc& doc) {
  doc.AddCommand(cmd::kOpenS19, [&doc](unsigned) { OnOpenS19(doc); });
  doc.AddCommand(
      cmd::kOpenS19Again, [&doc](unsigned) { OnOpenS19Again(doc); },
      [&doc](platform::CommandUpdate& update) { update.Enable(!doc.LastS19File.empty()); });
  doc.AddCommand(cmd::kOpenS19Mode, [&doc](unsigned) { OnOpenS19Mode(doc); });
}
