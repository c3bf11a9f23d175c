#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace pugi {
class xml_node;
}

namespace zuviva {

/// The board looks that tables can be played on.
struct BoardVisualSettings {
    /// One look, as content paths. An empty path leaves that part out, so the board shows its bare surface.
    struct BoardVisualAssets {
        /// A template of decorations laid on the board.
        std::string BoardElements;

        /// A template of the frame, whose default clip plays when a match opens.
        std::string BoardFrame;

        /// The material of the board's surface.
        std::string BoardMaterial;
    };

    /// The look of board id n is at n - 1.
    std::vector<BoardVisualAssets> Settings;

    /// The look of a board id from 1 to the number of looks, as the view root chooses it for a table
    /// (`BgView::ResolveBoardId`). Throws std::out_of_range for any other.
    const BoardVisualAssets& GetLook(int boardId) const { return Settings.at(boardId - 1); }

    /// The looks of a `<boardVisualSettings>` element, one `<look>` each, in order.
    static BoardVisualSettings FromXml(const pugi::xml_node& element);
    /// The looks of the content's start-up settings, read once.
    static const BoardVisualSettings& Shipped();
};

/// How the tiles of a row differ from their usual look when the row holds a given number of them.
struct TilesLayoutByNumberOfTiles {
    /// Taken off the usual scale and spacing; the rotation replaces the usual one.
    struct TilesLayoutSettings {
        float Scale = 0;

        /// Degrees about the vertical axis.
        float Rotation = 0;

        float SpacingDiff = 0;

        glm::vec3 GetScaleAsVector() const { return glm::vec3(Scale); }
        glm::vec3 GetRotationAsVector() const { return {0, Rotation, 0}; }
    };

    int NumberOfTiles = 0;
    TilesLayoutSettings DiffDetails;

    /// The first entry for that number of tiles; null when the usual look holds.
    static const TilesLayoutSettings* Find(std::span<const TilesLayoutByNumberOfTiles> entries, int numberOfTiles);
};

} // namespace zuviva
