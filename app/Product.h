#pragma once
// What this executable is to the engine: the product's name, version, identifier and the name
// of its data folder. The engine names no product of its own.
namespace gin {

// Sets them on engine::Application. main calls it first, before anything reads a folder or a
// saved preference (the language preference key carries the product's name).
void DeclareProduct();

}  // namespace gin
