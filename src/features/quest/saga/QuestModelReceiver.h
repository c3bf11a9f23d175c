#pragma once

#include <memory>

namespace zuviva {

/// A view that takes a model from the popup it is part of; the popup hands its model to every such view below it.
template <typename Model>
class IModelReceiver {
public:
    virtual ~IModelReceiver() = default;
    virtual void SetModel(std::shared_ptr<Model> model) = 0;
};

/// The popup above a view that can close it.
class IClosable {
public:
    virtual ~IClosable() = default;
    virtual void CloseView() = 0;
};

} // namespace zuviva
