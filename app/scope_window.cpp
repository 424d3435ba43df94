/*
 * Creates the oscilloscope document with its forwarded simulation commands, and its view; a null
 * or different document gets a plain QWidget instead.
 */
#include "app/scope_window.h"

#include "app/sim_command_forwarding.h"
#include "iodevices/scope_doc.h"
#include "iodevices/scope_view.h"

std::unique_ptr<platform::FileDocument> NewScopeDoc() {
  auto doc = std::make_unique<CScopeDoc>();
  AddSimCommandForwarding(*doc);
  return doc;
}

QWidget* NewScopeView(platform::FileDocument* doc) {
  auto* scope = dynamic_cast<CScopeDoc*>(doc);
  return scope ? new CScopeView(scope) : new QWidget;
}
