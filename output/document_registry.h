// The single-instance documents of the front end and the device windows: the microcomputer, the
// I/O devices and the stack. Documents put themselves in when they open and take themselves out
// when they close; the registry never owns one. The engine reaches them only through its output
// (engine/engine_output.h): refresh hints and the repaint after a port change.
#pragma once

#include <cstdint>

namespace platform {
class Document;
class View;
}  // namespace platform

// A document's first view; null for a null document or one without a view.
platform::View* GetFirstView(const platform::Document* doc);

// Register replaces the slot; Unregister empties it when doc is null or is the registered one.
void RegisterUCDoc(platform::Document* doc);
void UnregisterUCDoc(platform::Document* doc);
platform::Document* GetUCDoc();
void RegisterIODoc(platform::Document* doc);
void UnregisterIODoc(platform::Document* doc);
platform::Document* GetIODoc();
void RegisterStackDoc(platform::Document* doc);
void UnregisterStackDoc(platform::Document* doc);
platform::Document* GetStackDoc();

// The repaint after a pin change (the engine output's port-change hint): every view of the
// registered I/O document is updated (no sender, hint code 0) with a one-value hint object
// holding hint, and marks itself for its next paint. The devices heard the change already, as
// the engine's port listeners. Nothing when no I/O document is open.
void IODocPortChanged(std::int32_t hint);
