#pragma once
// Connects the gameplay shell and the card-configuration choice to the layers above them (the
// match driver, the computer's brains, the meta managers, the network watcher), and stands in a
// table built in code when the gaming panel cannot open.
namespace gin {

void InstallGameShell();

}  // namespace gin
