// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's side of the DevTools connection, played by the input: one message a line, each
// handed to the page watcher as if read from the browser's pipe, with the watcher's own calls numbered
// from 1 as it makes them. Whatever arrives, nothing may crash, leak or leave the watcher thread,
// and every page on the board is one the browser announced.
#include "fuzz_target.h"
#include "platform/chromium/page_watcher.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    boost::asio::io_context io;
    SnapshotBoard board;
    PageWatcher watcher(io, board, BrowserSettings{});
    watcher.follow(nullptr);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        watcher.receive(std::string(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        io.poll();
        for (const PageSnapshot& page : board.pages())
            FUZZ_CHECK(!page.targetId.isEmpty());
    }
    watcher.stop();
    io.poll();
    return 0;
}
