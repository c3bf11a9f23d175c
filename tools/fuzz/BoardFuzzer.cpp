// Board texts as the server sends them in match messages, through the reader and every question the match asks.
#include "tools/fuzz/FuzzSupport.h"
#include "zuviva/match/model/board/ZuvivaTree.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    fuzz::AsTheAppDoes("Reading a board", [&] {
        const ZuvivaTree tree = ZuvivaTree::StringToTree(fuzz::Text(data, size));
        const std::string text = tree.ToString();
        // What the writer gives, the reader takes back as the same board.
        if (ZuvivaTree::StringToTree(text).ToString() != text)
            __builtin_trap();
        (void)tree.GetNodes();
        (void)tree.SpinnerCount();
        (void)tree.GetEdgesPips();
        (void)tree.GetTotalEdgesSum();
        (void)tree.CreateTempVisualTreeForCurrentMove();
        for (const int head : {0, 3, 6})
            for (const int tail : {0, 5, 6})
                (void)tree.GetAllPossibleMatches(ZuvivaTile(head, tail));
    });
    return 0;
}
