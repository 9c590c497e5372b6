// The calls the page's JavaScript gives the module (import module "wtr").
// JavaScript only moves bytes between the module and the browser: every
// rule about names, backups and replacement stays in the C++ above it.
//
// Paths are UTF-8, relative to the folder the page was given, with '/'
// between folders. A call that fails returns -1 and leaves the name of the
// browser's exception and its message, as "Name\nMessage", to be taken
// with wtrTakePending; a call with a text result leaves the text there too.
//
// Over a folder of the disk, the calls that wait for the browser are
// wrapped so that the module waits without blocking the page; over files
// held in memory, every call returns at once.

#ifndef WTR_PLATFORM_WEB_WEB_IMPORTS_H_
#define WTR_PLATFORM_WEB_WEB_IMPORTS_H_

#include <cstdint>

#define WTR_WEB_IMPORT(name) \
  __attribute__((import_module("wtr"), import_name(#name)))

extern "C" {

// The length in bytes of the text left by the last call, and the copy of
// it into `into`, which has room for that many bytes.
WTR_WEB_IMPORT(pendingLength) std::int32_t wtrPendingLength();
WTR_WEB_IMPORT(takePending) void wtrTakePending(char* into);

// 0 when nothing has the name `path`, 1 for a file, 2 for a folder.
WTR_WEB_IMPORT(kind) std::int32_t wtrKind(const char* path, std::int32_t size);

// The names in the folder `path` ("" for the page's folder), each followed
// by a 0 byte, as the pending text; returns their count.
WTR_WEB_IMPORT(list) std::int32_t wtrList(const char* path, std::int32_t size);

// The name of the folder that holds `path`, as the user chose it, as the
// pending text.
WTR_WEB_IMPORT(folderName)
std::int32_t wtrFolderName(const char* path, std::int32_t size);

// Opens the file `path` for reading; returns its number. Its contents are
// those at the opening.
WTR_WEB_IMPORT(openRead)
std::int32_t wtrOpenRead(const char* path, std::int32_t size);

// The size in bytes of the open file `file`.
WTR_WEB_IMPORT(fileSize) double wtrFileSize(std::int32_t file);

// Reads up to `size` bytes from `offset` of the open file `file` into
// `into`; returns how many arrived, fewer only at the end of the file.
WTR_WEB_IMPORT(read)
std::int32_t wtrRead(std::int32_t file, double offset, std::uint8_t* into,
                     std::int32_t size);

WTR_WEB_IMPORT(closeRead) void wtrCloseRead(std::int32_t file);

// Makes an empty file `path`; fails when something has that name.
WTR_WEB_IMPORT(createNew)
std::int32_t wtrCreateNew(const char* path, std::int32_t size);

// Replaces the contents of the file `path` with `size` bytes of `from`. The
// new contents reach the file all at once, when they are complete.
WTR_WEB_IMPORT(writeWhole)
std::int32_t wtrWriteWhole(const char* path, std::int32_t pathSize,
                           const std::uint8_t* from, std::int32_t size);

// 1 when the page may write the file `path`, 0 when the browser says it may
// not.
WTR_WEB_IMPORT(mayWrite)
std::int32_t wtrMayWrite(const char* path, std::int32_t size);

// Gives the file `from` the name `to`. With `replace` 0 it fails, with the
// name "ExistsError", when something has that name; otherwise a file of that
// name is replaced.
WTR_WEB_IMPORT(move)
std::int32_t wtrMove(const char* from, std::int32_t fromSize, const char* to,
                     std::int32_t toSize, std::int32_t replace);

WTR_WEB_IMPORT(remove)
std::int32_t wtrRemove(const char* path, std::int32_t size);

// Returns after `milliseconds`.
WTR_WEB_IMPORT(pause) void wtrPause(std::int32_t milliseconds);

// Shows `size` bytes of UTF-8 text on `stream`: 1 standard output, 2
// standard error, 3 the answers the page asked for.
WTR_WEB_IMPORT(print)
void wtrPrint(std::int32_t stream, const char* text, std::int32_t size);
}

#endif  // WTR_PLATFORM_WEB_WEB_IMPORTS_H_
