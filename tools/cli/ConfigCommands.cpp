/*
 * Adds config get and config set to a CLI11 app. Each subcommand binds its options to a shared
 * struct. Its callback, which runs while parsing, only stores a closure in action, so context() is
 * called and the work is done later, when the caller runs action. Both read or write the settings
 * file unless --file names another file of the same format.
 */
#include "ConfigCommands.h"

#include <cstdio>

namespace riveruz::cli {

void addConfigCommands(CLI::App& app, std::function<CliContext&()> context,
                       std::function<int()>& action)
{
    CLI::App* config = app.add_subcommand("config", "Read or write the settings file");
    // require_subcommand(1) demands exactly one of get or set after config.
    config->require_subcommand(1);

    struct GetArgs
    {
        std::string file, section, key, def;
    };
    // The struct lives in a shared_ptr so the strings bound to the options stay alive through the
    // closures that capture it.
    auto g = std::make_shared<GetArgs>();
    CLI::App* get =
        config->add_subcommand("get", "Print the value of a key (or DEFAULT when it is missing)");
    get->add_option("--file", g->file,
                    "Another file of the same format (for example a language file)");
    get->add_option("section", g->section)->required();
    get->add_option("key", g->key)->required();
    get->add_option("default", g->def, "Printed when the key is missing");
    // action is captured by reference, so the caller's function object must outlive both parsing
    // and the call to action.
    get->callback([&action, context, g] {
        action = [context, g] {
            // A missing key prints the given default, which is an empty line when no default is
            // given.
            const Settings settings = g->file.empty() ? context().settings() : Settings(g->file);
            std::fprintf(stdout, "%s\n", settings.readText(g->section, g->key, g->def).c_str());
            return 0;
        };
    });

    struct SetArgs
    {
        std::string file, section, key, value;
    };
    auto s = std::make_shared<SetArgs>();
    CLI::App* set =
        config->add_subcommand("set", "Write a key, creating the file, section and key as needed");
    set->add_option("--file", s->file,
                    "Another file of the same format (for example a language file)");
    set->add_option("section", s->section)->required();
    set->add_option("key", s->key)->required();
    set->add_option("value", s->value)->required();
    set->callback([&action, context, s] {
        action = [context, s] {
            const Settings settings = s->file.empty() ? context().settings() : Settings(s->file);
            // The text is checked before anything is written; a rejected section, key or value
            // throws CliError with kExitBadInput and leaves the file unchanged.
            if (!ProfileDocument::isStorable(s->section, s->key, s->value))
                throw CliError{
                    "A section or key cannot hold a line break, \"=\" or \"]\", and a value "
                    "cannot hold a line break.",
                    kExitBadInput};
            // A false result from writeText becomes a CliError naming the file path, with the
            // bad-input status.
            if (!settings.writeText(s->section, s->key, s->value))
                throw CliError{"Could not write " + settings.file().string() +
                                   " (is it read-only, or not readable?).",
                               kExitBadInput};
            return 0;
        };
    });
}

} // namespace riveruz::cli
