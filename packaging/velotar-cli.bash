# bash completion for velotar-cli
_velotar_cli() {
    local cur prev command options subcommands
    COMPREPLY=()
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=${COMP_WORDS[1]}

    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "ports show convert diff read verify program report site visit history identify server sync resolve --help --version" -- "$cur"))
        return
    fi

    # A group's commands are named by two words: "site add".
    case $command in
        site) subcommands="add list show edit archive import export" ;;
        visit) subcommands="checklist add list protocol due" ;;
    esac
    if [[ -n $subcommands ]]; then
        if [[ $COMP_CWORD -eq 2 ]]; then
            COMPREPLY=($(compgen -W "$subcommands --help" -- "$cur"))
            return
        fi
        command="$command ${COMP_WORDS[2]}"
    fi

    # A site's notes are words, not the file of user notes that read takes.
    [[ ($command == site* || $command == "visit add") && $prev == --notes ]] && return

    case $prev in
        -p|--port)
            COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}"))
            return ;;
        -o|--output|--notes|--base)
            if [[ $command == report || $command == "visit protocol" ]]; then
                COMPREPLY=($(compgen -f -X '!*.pdf' -- "$cur") $(compgen -d -- "$cur"))
            else
                COMPREPLY=($(compgen -f -X '!*.@(zmk|json)' -- "$cur") $(compgen -d -- "$cur"))
            fi
            return ;;
        --ports)
            COMPREPLY=($(compgen -W "usb" -- "$cur"))
            return ;;
        --register)
            COMPREPLY=($(compgen -f -X '!*.sqlite' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
        --set|--server|--site|--name|--address|--sim|--notes|--get|--diff|--service-months|--date|--item|--supply|--battery|--company|--within)
            return ;;
        --kind)
            COMPREPLY=($(compgen -W "okresowy serwis montaz" -- "$cur"))
            return ;;
        --ics)
            COMPREPLY=($(compgen -f -X '!*.ics' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
        --backup)
            COMPREPLY=($(compgen -d -- "$cur"))
            return ;;
        --log)
            COMPREPLY=($(compgen -f -X '!*.csv' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
    esac

    case $command in
        ports) options="--json --quiet -q --help -h" ;;
        show) options="--json --help -h" ;;
        convert) options="--base --strict --help -h" ;;
        diff) options="--quiet -q --help -h" ;;
        read) options="--port -p --ports --output -o --notes --site --register --quiet -q --help -h" ;;
        verify) options="--port -p --ports --quiet -q --help -h" ;;
        program) options="--port -p --ports --base --set --no-verify --backup --repeat --log --strict --site --register --quiet -q --help -h" ;;
        report) options="--output -o --mask --help -h" ;;
        "site add") options="--address --sim --notes --service-months --register --help -h" ;;
        "site list") options="--archived --json --register --help -h" ;;
        "site show") options="--json --register --help -h" ;;
        "site edit") options="--name --address --sim --notes --service-months --register --help -h" ;;
        "site archive") options="--register --help -h" ;;
        "site import") options="--register --help -h" ;;
        "site export") options="--register --help -h" ;;
        "visit checklist") options="--json --register --help -h" ;;
        "visit add") options="--kind --date --port -p --item --supply --battery --notes --quiet -q --register --help -h" ;;
        "visit list") options="--json --register --help -h" ;;
        "visit protocol") options="--output -o --company --register --help -h" ;;
        "visit due") options="--within --json --ics --register --help -h" ;;
        history) options="--json --diff --get --output -o --quiet -q --register --help -h" ;;
        identify) options="--port -p --json --quiet -q --register --help -h" ;;
        server) options="--server --password-stdin --help -h" ;;
        sync) options="--server --register --status --json --quiet -q --help -h" ;;
        resolve) options="--register --help -h" ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ ($command == diff || $command == history) && $cur == port:* ]]; then
        COMPREPLY=($(compgen -P port: -f -- "${cur#port:}"))
    elif [[ $command == "site import" ]]; then
        COMPREPLY=($(compgen -f -X '!*.zmk' -- "$cur") $(compgen -d -- "$cur"))
    elif [[ $command == "site export" ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
    elif [[ $command == server && $COMP_CWORD -eq 2 ]]; then
        COMPREPLY=($(compgen -W "init add-installer" -- "$cur"))
    elif [[ $command != read && $command != ports && $command != site* && $command != visit* && $command != history && $command != identify && $command != server && $command != sync && $command != resolve ]]; then
        COMPREPLY=($(compgen -f -X '!*.@(zmk|json)' -- "$cur") $(compgen -d -- "$cur"))
    fi
}
complete -o filenames -F _velotar_cli velotar-cli
