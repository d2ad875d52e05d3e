"""Compiles a form set, declared in Python (see hii/forms.py), for the driver that publishes it.

Writes into <output>/forms:
    <name>.h        the variables, the named questions and the live strings, in namespace <name>_forms
    <name>_data.h   the HII package list and the defaults
    <name>.pot      the texts, for translators
"""

import argparse
import re
from pathlib import Path
from uuid import UUID

from hii import contract, nvar, translations
from hii.build import run, write_if_changed
from hii.compiler import Compiler, compile_source
from hii.forms import Fact, Live
from hii.ifr import DefaultId
from hii.packages import package_list
from hii.storage import Saving, Variable

BYTES_A_LINE = 28


def guid_literal(guid: UUID) -> str:
    return f'"{str(guid).upper()}"_guid'


def symbol(variable: Variable) -> str:
    return f"k{variable.symbol or variable.name}"


def byte_array(name: str, data: bytes) -> str:
    # A string literal compiles many times faster than a list of numbers.
    lines = (data[start : start + BYTES_A_LINE] for start in range(0, len(data), BYTES_A_LINE))
    literal = "".join('\n    "\\x' + line.hex(" ").replace(" ", "\\x") + '"' for line in lines) or ' ""'
    return f"alignas(8) inline constexpr char {name}Bytes[] ={literal};\n" + (
        f"inline constexpr std::span<const char> {name}({name}Bytes, {len(data)});"
    )


def header(name: str, source: Path, include: str, lines: list[str]) -> str:
    body = "\n".join(lines)
    return (
        f"// Generated from {source.name}.\n#pragma once\n\n#include <array>\n#include <span>\n\n"
        f'#include "{include}"\n\nnamespace {name}_forms {{\n\n{body}\n\n}}  // namespace {name}_forms\n'
    )


def declarations(compiled: Compiler) -> list[str]:
    lines = [f"inline constexpr Guid kFormSetGuid = {guid_literal(compiled.form_set.guid)};", ""]
    for variable in compiled.form_set.variables:
        fields = f'u"{variable.name}", {guid_literal(variable.guid)}, {variable.attributes:d}, {variable.size}'
        lines.append(f"inline constexpr board::SetupVariable {symbol(variable)}{{{fields}}};")
    lines.append("")
    for question in (question for question in compiled.questions if question.name):
        number = compiled.question_ids[question]
        if question.field:
            fields = f"{number}, &{symbol(question.field.variable)}, {question.field.offset}, {question.size}"
            lines.append(f"inline constexpr board::Setting k{question.name}{{{fields}}};")
        else:
            lines.append(f"inline constexpr uint16_t k{question.name} = {number};")
    lines.append("")
    live = {label: number for label, number in compiled.string_ids.items() if isinstance(label, Live)}
    return lines + [f"inline constexpr uint16_t k{label.name}Text = {number};" for label, number in live.items()]


def definitions(compiled: Compiler, packages: bytes) -> list[str]:
    variables = compiled.form_set.variables
    seeded = [variable for variable in variables if variable.seeded]
    routed = [variable for variable in variables if variable.routed]
    saved = [variable for variable in seeded if variable.saving == Saving.SAVED]

    lines = [byte_array("kPackageList", packages)]
    for store in DefaultId:
        image = nvar.store_image({variable: compiled.defaults(variable, store) for variable in saved})
        lines.append(byte_array(f"k{store.name.title()}Defaults", image))
    lines += [byte_array(f"{symbol(v)}Default", compiled.defaults(v, DefaultId.STANDARD)) for v in seeded]

    seeds = ", ".join(f"{{&{symbol(v)}, {symbol(v)}Default}}" for v in seeded)
    routes = ", ".join(f"{{&{symbol(v)}, {str(v.saving == Saving.SAVED).lower()}}}" for v in routed)
    return lines + [
        f"inline constexpr std::array<board::SeededVariable, {len(seeded)}> kSeededVariables{{{{{seeds}}}}};",
        f"inline constexpr std::array<board::RoutedVariable, {len(routed)}> kRoutedVariables{{{{{routes}}}}};",
    ]


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("name")
    parser.add_argument("source", type=Path, help="the module or package that defines FORM_SET")
    parser.add_argument("output", type=Path)
    parser.add_argument("--translations", type=Path, help="the folder of <language>.po")
    parser.add_argument("--contract", action="store_true", help="check the forms against what setup expects of them")
    arguments = parser.parse_args()
    name, source, folder = arguments.name, arguments.source, arguments.output / "forms"

    compiled = compile_source(source)
    if arguments.contract:
        contract.check(compiled, contract.read())
    messages = {
        number: translations.Message(label if isinstance(label, str) else label.text)
        for label, number in compiled.string_ids.items()
    }
    facts = {number for label, number in compiled.string_ids.items() if isinstance(label, Fact)}
    strings = translations.string_packages(messages, arguments.translations, first_language_only=facts)
    packages = package_list(compiled.form_set.guid, [compiled.package, *strings])
    # Numbers and abbreviations read the same in every language.
    worded = (
        message for number, message in messages.items() if number not in facts and re.search("[a-z]", message.text)
    )

    write_if_changed(folder / f"{name}.h", header(name, source, "board/setup/setting.h", declarations(compiled)))
    data = definitions(compiled, packages)
    write_if_changed(folder / f"{name}_data.h", header(name, source, f"forms/{name}.h", data))
    write_if_changed(folder / f"{name}.pot", translations.template(worded))


if __name__ == "__main__":
    run(main)
