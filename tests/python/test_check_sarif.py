# SPDX-License-Identifier: GPL-3.0-or-later
# zarntool check --format sarif, as a CI system reads it: a SARIF 2.1.0 log
# that the schema below accepts, with one result per finding of the JSON
# output, its rule the finding's code and its location the file to mend.
#
# The official SARIF 2.1.0 JSON schema is not at hand offline (no Debian
# package ships it), so SARIF_SUBSET states what the OASIS standard requires
# of the objects this log uses: their required properties, the value sets of
# "version" and "level", that "uri" and "uriBaseId" are strings, an
# originalUriBaseIds entry a URI ending in "/", and no property outside each
# object's own (as the official schema has additionalProperties false).
# Debian's jsonschema checks no URI format without further packages, so the
# test reads the URIs itself.
import json
import urllib.parse
import urllib.request

import jsonschema
import pytest

MESSAGE = {
    "type": "object",
    "properties": {"text": {"type": "string"}, "id": {"type": "string"}},
    "anyOf": [{"required": ["text"]}, {"required": ["id"]}],
    "additionalProperties": False,
}
ARTIFACT_LOCATION = {
    "type": "object",
    "properties": {"uri": {"type": "string", "format": "uri-reference"}, "uriBaseId": {"type": "string"}},
    "additionalProperties": False,
}
LOGICAL_LOCATION = {
    "type": "object",
    "properties": {"name": {"type": "string"}, "fullyQualifiedName": {"type": "string"},
                   "kind": {"type": "string"}},
    "additionalProperties": False,
}
LEVEL = {"enum": ["none", "note", "warning", "error"]}
SARIF_SUBSET = {
    "type": "object",
    "required": ["version", "runs"],
    "properties": {
        "$schema": {"type": "string", "format": "uri"},
        "version": {"const": "2.1.0"},
        "runs": {"type": "array", "minItems": 1, "items": {
            "type": "object",
            "required": ["tool"],
            "properties": {
                "tool": {"type": "object", "required": ["driver"], "additionalProperties": False, "properties": {
                    "driver": {"type": "object", "required": ["name"], "additionalProperties": False, "properties": {
                        "name": {"type": "string"},
                        "version": {"type": "string"},
                        "rules": {"type": "array", "uniqueItems": True, "items": {
                            "type": "object", "required": ["id"], "additionalProperties": False, "properties": {
                                "id": {"type": "string"},
                                "shortDescription": MESSAGE,
                                "defaultConfiguration": {"type": "object", "additionalProperties": False,
                                                         "properties": {"level": LEVEL}},
                            }}},
                    }}}},
                "originalUriBaseIds": {"type": "object", "additionalProperties": {
                    "type": "object", "required": ["uri"], "additionalProperties": False,
                    "properties": {"uri": {"type": "string", "format": "uri", "pattern": "/$"}}}},
                "results": {"type": "array", "items": {
                    "type": "object",
                    "required": ["message"],
                    "additionalProperties": False,
                    "properties": {
                        "ruleId": {"type": "string"},
                        "ruleIndex": {"type": "integer", "minimum": -1},
                        "level": LEVEL,
                        "message": MESSAGE,
                        "locations": {"type": "array", "items": {
                            "type": "object", "additionalProperties": False, "properties": {
                                "physicalLocation": {
                                    "type": "object", "additionalProperties": False,
                                    "anyOf": [{"required": ["address"]}, {"required": ["artifactLocation"]}],
                                    "properties": {"artifactLocation": ARTIFACT_LOCATION}},
                                "logicalLocations": {"type": "array", "minItems": 0, "uniqueItems": True,
                                                     "items": LOGICAL_LOCATION},
                            }}},
                    }}},
            },
            "additionalProperties": False,
        }},
    },
    "additionalProperties": False,
}


def test_the_schema_subset_is_a_schema():
    jsonschema.Draft7Validator.check_schema(SARIF_SUBSET)


@pytest.fixture(params=["demo", "damaged", "cut_executable"])
def checked(request):
    return request.getfixturevalue(request.param)


def test_a_result_per_finding_where_the_change_is(checked, zarntool):
    findings = zarntool(*checked.options, "--format", "json", "check")
    sarif = zarntool(*checked.options, "--format", "sarif", "check")
    assert sarif.status == findings.status, sarif.err
    log = json.loads(sarif.out)
    jsonschema.validate(log, SARIF_SUBSET, format_checker=jsonschema.Draft7Validator.FORMAT_CHECKER)
    run, = log["runs"]
    rules = run["tool"]["driver"]["rules"]
    base = run["originalUriBaseIds"]["GAMEDIR"]["uri"]
    folder = zarntool(*checked.options, "--format", "json", "info").json()["game_dir"]
    assert urllib.parse.urlparse(base).scheme == "file"
    assert urllib.request.url2pathname(urllib.parse.urlparse(base).path).rstrip("/") == folder.rstrip("/")
    expected = findings.json()
    assert len(run["results"]) == len(expected) > 0
    for result, finding in zip(run["results"], expected):
        assert result["ruleId"] == finding["code"]
        assert rules[result["ruleIndex"]]["id"] == finding["code"]
        assert result["level"] == finding["severity"]
        assert result["message"]["text"] == finding["message"]
        location, = result["locations"]
        file = finding["archive"] or ("IINF.udf" if finding["item"] is not None else None)
        if file is None:
            assert "physicalLocation" not in location
        else:
            artifact = location["physicalLocation"]["artifactLocation"]
            assert artifact == {"uri": urllib.parse.quote(file), "uriBaseId": "GAMEDIR"}
            assert urllib.parse.urlparse(artifact["uri"]).scheme == "" and not artifact["uri"].startswith("/")
        names = [logical["name"] for logical in location["logicalLocations"]]
        if finding["entry"] is not None:
            assert finding["entry"] in names
        if finding["item"] is not None:
            assert f"item {finding['item']}" in names


def test_the_cut_executable_is_a_warning_of_its_own(cut_executable, zarntool):
    log = json.loads(zarntool(*cut_executable.options, "--format", "sarif", "check").out)
    exe = [r for r in log["runs"][0]["results"] if r["ruleId"] == "exe-unreadable"]
    assert len(exe) == 1
    assert exe[0]["level"] == "warning"
    assert exe[0]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"] == "ZarnJP.exe"
    assert "built-in" in exe[0]["message"]["text"]
