#include "comms/models/store/WheelForMoneyModel.h"

#include "comms/models/parsing/BgModelParser.h"

#include <algorithm>

namespace zuviva {

std::int64_t WheelForMoneyModel::MaxWinAmount(const std::vector<MultiWheelSegment>& segments) {
    if (segments.empty())
        return 0;
    std::int64_t quantity = 0;
    float factor = segments.front().factor;
    for (const auto& segment : segments) {
        quantity = std::max(quantity, segment.quantity);
        factor = std::max(factor, segment.factor);
    }
    // A wheel that multiplies by no more than one wins at most its largest wedge; the formula would divide by zero
    // or go negative.
    if (!(factor > 1.0f))
        return quantity;
    return quantity + static_cast<std::int64_t>(static_cast<double>(quantity) / (factor - 1.0));
}

GoodsTypeModel::GoodsTypeModel(const engine::Json& array) {
    for (const auto& entry : array.Items()) {
        if (!entry.Has("gTe"))
            continue;
        const auto type = entry["gTe"].AsString();
        if (type == "C") {
            coins.push_back(entry["quy"].AsInt());
        } else if (type == "V") {
            BgModelParser parser;
            voucherGroups.push_back(parser.ParseVouchersGroup(entry));
        } else if (type == "BM") {
            // The expiry travels as "eDa", the key that other goods use for their end date.
            wheelMultiplier.emplace_back(entry["far"].AsFloat(), entry["eDa"].AsDouble());
        }
    }
}

} // namespace zuviva
