/*
 * Checks the engine's front end values through their free functions: the document slots and their
 * refresh calls, display settings, the S19 target and the list of open sources. All of them live
 * in one shared engine state, so the fixture resets that state before each test and a test sees
 * only what it stored itself. Slots hold plain document pointers and compare them by identity. A
 * small recording view attached to a document shows whether a refresh reached it.
 */
#include "engine/front_end_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_state.h"
#include "output/document_registry.h"
#include "platform/document.h"

namespace {

// Records the updates it receives. The two vectors grow together, so entry i of both belongs to
// the same call, and their size is the number of updates so far.
struct CountingView : platform::View {
  std::vector<long> hints;
  std::vector<const std::uint32_t*> hintObjects;
  void OnUpdate(platform::View*, long hint, const std::uint32_t* object) override {
    hints.push_back(hint);
    hintObjects.push_back(object);
  }
};

class RegistryTest : public ::testing::Test {
 protected:
  // The slots are shared by the whole process and the tests register documents on their own stack.
  // Without this reset a later test would find pointers to documents that are already destroyed.
  void SetUp() override { ResetEngineState(); }
};

// One row of function pointers per slot lets the same checks run over the three of them. The name
// only labels a failure message.
struct Slot {
  const char* name;
  void (*registerDoc)(platform::Document*);
  void (*unregisterDoc)(platform::Document*);
  platform::Document* (*get)();
};

const Slot kSlots[] = {
    {"microcomputer", RegisterUCDoc, UnregisterUCDoc, GetUCDoc},
    {"I/O devices", RegisterIODoc, UnregisterIODoc, GetIODoc},
    {"stack", RegisterStackDoc, UnregisterStackDoc, GetStackDoc},
};

TEST_F(RegistryTest, SlotsAreEmptyInAFreshMachine) {
  for (const Slot& slot : kSlots) EXPECT_EQ(slot.get(), nullptr) << slot.name;
}

TEST_F(RegistryTest, RegisterReplacesWhatTheSlotHeld) {
  platform::Document first, second;
  for (const Slot& slot : kSlots) {
    // The slot is filled again below without an unregister in between, so a second registration
    // must win rather than be refused.
    slot.registerDoc(&first);
    EXPECT_EQ(slot.get(), &first) << slot.name;
    slot.registerDoc(&second);
    EXPECT_EQ(slot.get(), &second) << slot.name;
  }
}

TEST_F(RegistryTest, UnregisterByAnotherDocumentKeepsTheRegisteredOne) {
  platform::Document registered, refused;
  for (const Slot& slot : kSlots) {
    slot.registerDoc(&registered);
    // Unregistering is a request made by one document and counts only if the slot holds that same
    // document. This keeps a document that never got the slot, or lost it, from emptying it for
    // the current holder.
    slot.unregisterDoc(&refused);
    EXPECT_EQ(slot.get(), &registered) << slot.name;
  }
}

TEST_F(RegistryTest, UnregisterByTheRegisteredDocumentOrNullEmptiesTheSlot) {
  platform::Document doc;
  for (const Slot& slot : kSlots) {
    slot.registerDoc(&doc);
    slot.unregisterDoc(&doc);
    EXPECT_EQ(slot.get(), nullptr) << slot.name;
    // The slot has to be filled again, because the call above emptied it and the null case would
    // otherwise pass without doing anything. Null means emptying the slot whoever holds it.
    slot.registerDoc(&doc);
    slot.unregisterDoc(nullptr);
    EXPECT_EQ(slot.get(), nullptr) << slot.name;
    slot.unregisterDoc(nullptr);  // an empty slot stays empty
    EXPECT_EQ(slot.get(), nullptr) << slot.name;
  }
}

TEST_F(RegistryTest, SlotsAreIndependent) {
  platform::Document uc, io, stack;
  RegisterUCDoc(&uc);
  RegisterIODoc(&io);
  RegisterStackDoc(&stack);
  UnregisterIODoc(nullptr);
  EXPECT_EQ(GetUCDoc(), &uc);
  EXPECT_EQ(GetIODoc(), nullptr);
  EXPECT_EQ(GetStackDoc(), &stack);
}

TEST_F(RegistryTest, GetFirstViewFindsTheFirstViewOrNothing) {
  platform::Document doc;
  // Both a null document and a document without views give null, so callers need one check for the
  // two cases.
  EXPECT_EQ(GetFirstView(nullptr), nullptr);
  EXPECT_EQ(GetFirstView(&doc), nullptr);
  CountingView first, second;
  doc.AddView(&first);
  doc.AddView(&second);
  EXPECT_EQ(GetFirstView(&doc), &first);
}

TEST_F(RegistryTest, RefreshUpdatesEveryViewOfTheRegisteredDocumentWithoutHint) {
  struct Refresh {
    const char* name;
    void (*registerDoc)(platform::Document*);
    void (*refresh)();
  };
  const Refresh refreshes[] = {{"microcomputer", RegisterUCDoc, RefreshUCDoc},
                               {"stack", RegisterStackDoc, RefreshStackDoc}};
  for (const Refresh& r : refreshes) {
    // Runs once per row so that the refresh below meets empty slots. It also drops the pointer to
    // the previous row's document, which went out of scope at the end of that pass.
    ResetEngineState();
    r.refresh();  // nothing registered: nothing happens
    platform::Document doc;
    CountingView first, second;
    doc.AddView(&first);
    doc.AddView(&second);
    r.registerDoc(&doc);
    r.refresh();
    for (const CountingView* view : {&first, &second}) {
      // Stops the test here if no update arrived, since the next two lines index element 0.
      ASSERT_EQ(view->hints.size(), 1u) << r.name;
      EXPECT_EQ(view->hints[0], 0) << r.name;
      EXPECT_EQ(view->hintObjects[0], nullptr) << r.name;
    }
  }
}

TEST_F(RegistryTest, RefreshReachesOnlyItsOwnDocument) {
  platform::Document uc, stack;
  CountingView ucView, stackView;
  uc.AddView(&ucView);
  stack.AddView(&stackView);
  RegisterUCDoc(&uc);
  RegisterStackDoc(&stack);
  RefreshUCDoc();
  EXPECT_EQ(ucView.hints.size(), 1u);
  EXPECT_TRUE(stackView.hints.empty());
}

TEST_F(RegistryTest, EngineValuesHoldTheirStartUpSettings) {
  EXPECT_EQ(IsReal9S12Mode(), 0u);
  // The trailing space belongs to the title and is part of the comparison.
  EXPECT_EQ(GetProgramTitle(), "Murgo - Version 1.37 ");
  EXPECT_EQ(GetVersionNumber(), 137u);
  EXPECT_EQ(GetStackFormat(), "H");
  EXPECT_EQ(GetMemoryBoxFormat(), "h");
  EXPECT_EQ(GetMemoryBoxBegin(), "");
  EXPECT_EQ(GetMemoryBoxEnd(), "");
}

TEST_F(RegistryTest, SettersStoreWhatTheGettersReturn) {
  // The numbers and strings stored here differ from the start-up settings, for example 200 against
  // 137 and "D" against "H", so a setter that did nothing would be noticed.
  SetReal9S12Mode(1);
  SetProgramTitle("Title");
  SetVersionNumber(200);
  SetStackFormat("D");
  SetMemoryBoxFormat("b");
  SetMemoryBoxBegin("RAMSTART+4");
  SetMemoryBoxEnd("$0FFF");
  EXPECT_EQ(IsReal9S12Mode(), 1u);
  EXPECT_EQ(GetProgramTitle(), "Title");
  EXPECT_EQ(GetVersionNumber(), 200u);
  EXPECT_EQ(GetStackFormat(), "D");
  EXPECT_EQ(GetMemoryBoxFormat(), "b");
  EXPECT_EQ(GetMemoryBoxBegin(), "RAMSTART+4");
  EXPECT_EQ(GetMemoryBoxEnd(), "$0FFF");
}

TEST_F(RegistryTest, SetS19TargetLeavesTheOpenFlagAlone) {
  platform::Document program;
  // Set before the target on purpose: if SetS19Target reset the flag, the 1 would be gone by the
  // last check.
  SetS19FileOpen(1);
  SetS19Target(&program, "/home/me/prog.");
  EXPECT_EQ(GetS19Owner(), &program);
  EXPECT_EQ(GetS19BasePath(), "/home/me/prog.");
  EXPECT_EQ(IsS19FileOpen(), 1u);
}

TEST_F(RegistryTest, ReleaseS19TargetByANonOwnerKeepsTargetAndOpenFlag) {
  platform::Document owner, other;
  SetS19Target(&owner, "/home/me/prog.");
  SetS19FileOpen(1);
  ReleaseS19Target(&other);
  EXPECT_EQ(GetS19Owner(), &owner);
  EXPECT_EQ(GetS19BasePath(), "/home/me/prog.");
  EXPECT_EQ(IsS19FileOpen(), 1u);
}

TEST_F(RegistryTest, ReleaseS19TargetByTheOwnerOrNullEmptiesIt) {
  platform::Document owner;
  // The cast gives both list elements the same type, without which the loop's braced list could
  // not be deduced. Each pass sets target and flag anew because the release in the previous pass
  // cleared them.
  for (platform::Document* releaser : {&owner, static_cast<platform::Document*>(nullptr)}) {
    SetS19Target(&owner, "/home/me/prog.");
    SetS19FileOpen(1);
    ReleaseS19Target(releaser);
    EXPECT_EQ(GetS19Owner(), nullptr);
    EXPECT_EQ(GetS19BasePath(), "");
    EXPECT_EQ(IsS19FileOpen(), 0u);
  }
}

TEST_F(RegistryTest, IsSourceOpenComparesCaseSensitively) {
  AddOpenSource("/home/me/Prog.");
  // The whole string must match: a different case, a missing final dot and an empty path all count
  // as not open.
  EXPECT_EQ(IsSourceOpen("/home/me/Prog."), 1u);
  EXPECT_EQ(IsSourceOpen("/home/me/prog."), 0u);
  EXPECT_EQ(IsSourceOpen("/home/me/Prog"), 0u);
  EXPECT_EQ(IsSourceOpen(""), 0u);
}

TEST_F(RegistryTest, AddOpenSourceOfAListedPathChangesNothing) {
  AddOpenSource("/a/one.");
  AddOpenSource("/a/two.");
  AddOpenSource("/a/one.");
  // Comparing the full vector checks the order as well as the count: the repeated path is neither
  // appended nor moved to the end.
  EXPECT_EQ(Engine().frontEndValues.openSourceList, (std::vector<std::string>{"/a/one.", "/a/two."}));
}

TEST_F(RegistryTest, RemoveOpenSourceRemovesOneMatchingEntry) {
  // A path can be listed twice only when written into the state directly.
  Engine().frontEndValues.openSourceList = {"/a/one.", "/a/two.", "/a/one."};
  // Only the first match goes: one, two, one becomes two, one. The path therefore still counts as
  // open until the second removal below.
  RemoveOpenSource("/a/one.");
  EXPECT_EQ(Engine().frontEndValues.openSourceList, (std::vector<std::string>{"/a/two.", "/a/one."}));
  RemoveOpenSource("/a/ONE.");  // not listed: nothing happens
  EXPECT_EQ(Engine().frontEndValues.openSourceList.size(), 2u);
  RemoveOpenSource("/a/one.");
  EXPECT_EQ(IsSourceOpen("/a/one."), 0u);
  EXPECT_EQ(IsSourceOpen("/a/two."), 1u);
}

TEST_F(RegistryTest, InitOpenSourceListEmptiesTheList) {
  AddOpenSource("/a/one.");
  AddOpenSource("/a/two.");
  InitOpenSourceList();
  EXPECT_EQ(IsSourceOpen("/a/one."), 0u);
  EXPECT_EQ(IsSourceOpen("/a/two."), 0u);
  EXPECT_TRUE(Engine().frontEndValues.openSourceList.empty());
}

}  // namespace
