// The Open S19 commands of the microcomputer document: Open S19, Open S19 Again and Open S19
// Mode, with their enabling rules.
#pragma once

class CUCDoc;

void AddOpenS19Commands(CUCDoc& doc);
