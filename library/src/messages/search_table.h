// search_table.h: the library's own table of open search files and their block buffers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace zphn::search {

// The block buffer of one search: blockSize bytes and an ending NUL, and what it holds.
struct Block {
  std::unique_ptr<char[]> bytes;
  uint16_t blockSize = 0;
  uint32_t start = 0;       // 1-based position of bytes[0]
  uint32_t length = 0;      // bytes read
  bool shortRead = false;   // fewer bytes came than were asked for: nothing follows
  bool valid = false;
};

// Numbers 1 to 32767 stand for open files and buffers in the 16-bit context fields;
// 0 and every other number find nothing.
int16_t addFile(std::FILE* file);
std::FILE* findFile(int16_t handle);
void closeFile(int16_t handle);

uint16_t addBlock(uint16_t blockSize);
Block* findBlock(uint16_t memory);
void freeBlock(uint16_t memory);

}  // namespace zphn::search
